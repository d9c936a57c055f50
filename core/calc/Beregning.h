#pragma once
// Cached calculations.
//
// A Beregning is an object whose state is derived from other objects. It calculates
// once and answers from the cache until it is invalidated; an object that is asked
// for its own result while calculating answers "not calculated" instead of recursing,
// and a calculation that throws counts as a failed one.

#include <memory>
#include <stdexcept>
#include <string>

class Beregning {
public:
    // Invalid geometry or missing base data.
    class XError : public std::runtime_error {
    public:
        explicit XError(const std::string& message);
    };

    // A query on an object whose calculation did not succeed. The message is the
    // place (as a rule "Class::Method") followed by ": Tjenesten er ikke tilgjengelig (!ok)".
    class XOK : public XError {
    public:
        explicit XOK(const std::string& place);
    };

    Beregning() = default;
    Beregning(const Beregning& other);
    Beregning& operator=(const Beregning& other);
    virtual ~Beregning();

    // Calculates when needed; true when the object holds a valid result. Only a true
    // result is cached: a failed calculation is tried again on the next call.
    bool Beregn();

    // Sets or drops the cached result; overrides pass the state on to calculated parts
    // they own or reset data derived from the calculation.
    virtual void SettResultat(bool resultat);

    bool IsCalculated() const { return resultat_; }
    bool IsCalculating() const { return paagaar_; }
    bool RecursionSeen() const { return rekursjonSett_; }
    // The text of the error that failed the last calculation, so that windows and
    // reports can say why ("Parameter < k"); empty after a success, after a plain
    // false answer and while no calculation has run.
    const std::string& GiFeilmelding() const;

protected:
    // The calculation proper: makes sure what it depends on is calculated, computes
    // and answers whether that succeeded.
    virtual bool UtfoerBeregning();
    // Runs after a successful calculation during which the object was asked for its
    // own result (and answered false).
    virtual void EtterRekursjon();

private:
    // Held only after a failure: a project has tens of thousands of calculated
    // objects, nearly all without an error text.
    std::unique_ptr<std::string> feilmelding_;
    // Last, so that a derived class's first small members fill the padding after them.
    bool resultat_ = false;
    bool paagaar_ = false;
    bool rekursjonSett_ = false;
};
