#pragma once
// Table documents: child documents of the project document that hold an element
// table and turn every change of it into a notification of their views, at the
// document's own base id plus 0 to 5:
//
//   base + 0  Tilfoeyd     index of the new element            marks the document changed
//   base + 1  SkalSlettes  index                                -
//   base + 2  Slettet      index of the removed element        marks changed
//   base + 3  SkalEndres   index                                -
//   base + 4  Endret       pointer to two ints: old, new index  marks changed
//   base + 5  Toemt        0                                    marks changed
//
// Views are notified only while SkalVarsle allows; documents that take part in the
// calculations answer whether the message channel is open there, so that nothing is
// notified while it is stopped or paused (their Komponent::Varsle then refreshes the
// views when the channel opens again).

#include "core/tables/TabellT.h"
#include "platform/Document.h"

class TabellDocBase : public platform::Document, public virtual TabellBase {
public:
    // Event offsets from the document's base.
    enum Hendelse : int {
        kTilfoeyd = 0,
        kSkalSlettes = 1,
        kSlettet = 2,
        kSkalEndres = 3,
        kEndret = 4,
        kToemt = 5,
    };

    explicit TabellDocBase(platform::Document* parent);
    ~TabellDocBase() override;

    // A table document may always close.
    bool CanClose() override;

    void Tilfoeyd(unsigned i) override;
    void SkalSlettes(unsigned i) override;
    void Slettet(unsigned i) override;
    void SkalEndres(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;

    // The base id of this document's view notifications.
    virtual int GiHendelsesbase() const = 0;
    // Whether the views are to be notified now.
    virtual bool SkalVarsle() const;

private:
    void Report(int offset, platform::NotifyItem item, bool changed);
};

template <class X>
class TabellDocT : public TabellDocBase, public TabellT<X> {
public:
    TabellDocT(platform::Document* parent, int hendelsesbase)
        : TabellDocBase(parent), hendelsesbase_(hendelsesbase) {}

    int GiHendelsesbase() const override { return hendelsesbase_; }

private:
    int hendelsesbase_;
};
