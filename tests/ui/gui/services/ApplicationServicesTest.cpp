// The application's services as the views reach them, and the register of the
// project's views by class name.

#include "tests/support/FakeApplicationServices.h"
#include "ui/gui/services/ApplicationServices.h"
#include "ui/gui/services/Visningsregister.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A view asking for a service that nobody installed learns at once what is missing.
TEST(ApplicationServices, AMissingServiceIsAnErrorNamingWhoAsked) {
    ASSERT_EQ(ApplicationServices::Installed(), nullptr);
    try {
        ApplicationServices::Required("LedningerView");
        FAIL() << "no error without services";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("LedningerView"), std::string::npos) << e.what();
    }
    {
        tavo::test::FakeApplicationServices tjenester;
        EXPECT_EQ(&ApplicationServices::Required("LedningerView"), &tjenester);
        {
            tavo::test::FakeApplicationServices indre;
            EXPECT_EQ(ApplicationServices::Installed(), &indre);
        }
        EXPECT_EQ(ApplicationServices::Installed(), &tjenester) << "the outer ones are back";
    }
    EXPECT_EQ(ApplicationServices::Installed(), nullptr);
}

struct Del : platform::Document {
    using platform::Document::Document;
};
struct AnnenDel : platform::Document {
    using platform::Document::Document;
};

// A subsystem registers its view once, by class name and icon; the maker finds its
// part among the project's child documents. A removed maker keeps the name known.
TEST(Visningsregister, RegisteredViewsAreMadeOnTheProjectsPart) {
    // Names stay known for the rest of the program: a repeated run takes a new one.
    static int runde = 0;
    const std::string klasse = "class RegisterTestView" + std::to_string(++runde);
    EXPECT_FALSE(ErVisningsklasse(klasse));
    platform::Document* funnet = nullptr;
    RegistrerVisning(
        klasse,
        [&](platform::Document& prosjekt) -> QWidget* {
            funnet = FinnDel<Del>(prosjekt);
            return funnet ? new QWidget : nullptr;
        },
        "ledninger");
    EXPECT_TRUE(ErVisningsklasse(klasse));
    EXPECT_EQ(GiVisningsikon(klasse), "ledninger");

    platform::Document prosjekt;
    AnnenDel annen(&prosjekt);
    const Visningslager* lag = FinnVisning(klasse);
    ASSERT_NE(lag, nullptr);
    EXPECT_EQ((*lag)(prosjekt), nullptr) << "no part of the kind";
    Del del(&prosjekt);
    std::unique_ptr<QWidget> visning((*lag)(prosjekt));
    EXPECT_NE(visning, nullptr);
    EXPECT_EQ(funnet, &del);

    RegistrerVisning(klasse, {});
    EXPECT_EQ(FinnVisning(klasse), nullptr);
    EXPECT_TRUE(ErVisningsklasse(klasse));
    EXPECT_EQ(GiVisningsikon(klasse), "ledninger");

    for (const char* navn : {"RegisterTestView", "class ", "class Register Test"})
        EXPECT_THROW(RegistrerVisning(navn, [](platform::Document&) { return nullptr; }), std::invalid_argument)
            << navn;
}

}  // namespace
