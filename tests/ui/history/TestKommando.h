#pragma once
// A small project for history tests: a list of numbers, and a command that appends
// one. The value -13 makes an invalid command, -666 one whose Do fails, -999 one
// that is written but refused when read.

#include "core/action/Command.h"
#include "core/action/History.h"
#include "core/persistent/Persistent.h"
#include "platform/Document.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace historietest {

inline std::vector<int>& Prosjekt() {
    static std::vector<int> p;
    return p;
}

// The document the list belongs to: a command marks it changed, as a command marks
// the table it changes.
inline platform::Document& Dokument() {
    static platform::Document prosjekt;
    static platform::Document tabell(&prosjekt);
    return tabell;
}

class LeggTil : public Action::Command {
public:
    LeggTil() = default;
    explicit LeggTil(int verdi) : verdi_(verdi) {}
    static const std::string& StaticTag() {
        static const std::string tag = "TLGT";
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header h{Tag(), Version()};
        out.BeginObject(h);
        Action::Command::Write(out);
        out << verdi_;
        out.EndObject(h);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header h{Tag(), Version()};
        in.ReadHeader(h);
        Action::Command::Read(in);
        in >> verdi_;
        if (verdi_ == -999) throw std::runtime_error("Verdien -999 kan ikke leses");
        in.EndObject(h);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<LeggTil>(*this); }
    void Do() override {
        if (verdi_ == -666) throw std::runtime_error("Do feilet");
        Prosjekt().push_back(verdi_);
        Dokument().SetDirty(true);
    }
    void Undo() override {
        Prosjekt().pop_back();
        Dokument().SetDirty(true);
    }
    bool IsValid() override { return verdi_ != -13; }
    std::string Description() override { return "Legg til " + std::to_string(verdi_); }

private:
    int verdi_ = 0;
};

inline void Registrer() {
    Persistent::Master::Instance().Register(LeggTil::StaticTag(), &Persistent::CreatorOf<LeggTil>());
}

// A history of `utfoert` done and `angret` undone commands adding 1, 2, 3, ...
inline void Fyll(Action::History& h, int utfoert, int angret) {
    h.Clear();
    h.SetTickSource([] {
        static std::uint32_t t = 0;
        return t += 10000;
    });
    for (int i = 1; i <= utfoert + angret; ++i) {
        LeggTil k(i);
        h.Execute(k);
    }
    h.Undo(static_cast<unsigned>(angret));
}

}  // namespace historietest
