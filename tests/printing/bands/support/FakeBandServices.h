#pragma once
// Band services for tests, installed for as long as they live. Each answer is a
// function the test may set; unset, the sheet or editor is cancelled (2).

#include "printing/bands/base/BandServices.h"

#include <functional>

namespace tavo::test {

class FakeBandServices : public BandServices {
public:
    FakeBandServices() : previous_(BandServices::Install(this)) {}
    ~FakeBandServices() override {
        if (BandServices::Installed() == this) BandServices::Install(previous_);
    }
    FakeBandServices(const FakeBandServices&) = delete;
    FakeBandServices& operator=(const FakeBandServices&) = delete;

    int ProfileSheet(QObject* parent, LengdeprofilUtskrift& jobb) override {
        return profileSheet ? profileSheet(parent, jobb) : 2;
    }
    int BandEditor(QObject* parent, Rubrikk& rubrikk) override {
        return bandEditor ? bandEditor(parent, rubrikk) : 2;
    }

    std::function<int(QObject*, LengdeprofilUtskrift&)> profileSheet;
    std::function<int(QObject*, Rubrikk&)> bandEditor;

private:
    BandServices* previous_;
};

}  // namespace tavo::test
