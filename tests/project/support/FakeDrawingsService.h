#pragma once
// A drawings service for tests and programs without printing, installed for as long
// as it lives: every new project gets the list `make` gives, the empty list
// (TommeTegninger) unless set.

#include "project/drawings/Tegninger.h"

#include <functional>
#include <memory>

namespace tavo::test {

class FakeDrawingsService : public DrawingsService {
public:
    FakeDrawingsService() : previous_(DrawingsService::Install(this)) {}
    ~FakeDrawingsService() override {
        if (DrawingsService::Installed() == this) DrawingsService::Install(previous_);
    }
    FakeDrawingsService(const FakeDrawingsService&) = delete;
    FakeDrawingsService& operator=(const FakeDrawingsService&) = delete;

    std::unique_ptr<Tegninger> MakeDrawings() override {
        return make ? make() : std::make_unique<TommeTegninger>();
    }

    std::function<std::unique_ptr<Tegninger>()> make;

private:
    DrawingsService* previous_;
};

}  // namespace tavo::test
