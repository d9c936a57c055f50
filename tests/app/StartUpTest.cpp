#include "app/StartUp.h"
#include "alignment/horizontal/elements/Element.h"
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"
#include "core/action/History.h"
#include "core/action/UndoApplication.h"
#include "core/services/HistoryService.h"
#include "tests/support/NoopCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

namespace {

Persistent::MasterImplementation& Registry() {
    auto* master = dynamic_cast<Persistent::MasterImplementation*>(&Persistent::Master::Instance());
    if (!master) throw std::logic_error("the registry is not the standard implementation");
    return *master;
}

// An object of a class whose empty state is no value a project can hold, made the
// least it must be to hold one: its reader refuses the empty state on its line (an
// arc of radius 0 has no centre), which says nothing of the tag it came back under.
void MakeReadable(Persistent::Class& object) {
    if (auto* arc = dynamic_cast<hkurv::Sirkelbue*>(&object)) arc->setRadius(1.0);
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { tavo::StartUp(); }
    void TearDown() override { tavo::ShutDown(); }
};

// Every class the program registers must come back under its own tag, and an empty
// object of it (made readable where its empty state is no value: MakeReadable) must
// survive a trip through the text stream and a Clone: a creator filed under the wrong
// tag would turn one class into another when a project is read.
TEST_F(StartUpTest, EveryRegisteredClassRoundTripsUnderItsTag) {
    const auto tags = Registry().Tags();
    ASSERT_FALSE(tags.empty());
    for (const std::string& tag : tags) {
        SCOPED_TRACE("tag " + tag);
        EXPECT_GE(Persistent::StartUpPosition(tag), 0) << "tag outside the start-up table";
        std::unique_ptr<Persistent::Class> object = Registry().Create(tag);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Tag(), tag);
        MakeReadable(*object);

        std::ostringstream text;
        {
            PSL::TOStream_PSL out(text);
            Registry().WriteObject(out, object.get());
        }
        // A copy is null (the class makes none) or an object of the same class that
        // writes the same text.
        if (std::unique_ptr<Persistent::Class> copy = object->Clone()) {
            EXPECT_EQ(typeid(*copy), typeid(*object));
            std::ostringstream copyText;
            {
                PSL::TOStream_PSL out(copyText);
                Registry().WriteObject(out, copy.get());
            }
            EXPECT_EQ(copyText.str(), text.str());
        }

        std::istringstream source(text.str());
        PSL::TIStream_PSL in(source);
        if (PSL::TOStream_PSL::IsCompactTag(tag)) {
            // Compact points carry no header: their owner reads them into an object
            // of the known class.
            std::unique_ptr<Persistent::Class> back = Registry().Create(tag);
            ASSERT_NO_THROW(in >> *back) << text.str();
            continue;
        }
        std::unique_ptr<Persistent::Class> back;
        ASSERT_NO_THROW(back = Registry().ReadObject(in)) << text.str();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Tag(), tag);
    }
}

// The program installs the application's undo service: the model asks it what
// becomes of the history, the undo commands ask it to undo and redo.
TEST_F(StartUpTest, TheUndoServiceIsInstalledUntilShutDown) {
    ASSERT_NE(HistoryService::Installed(), nullptr);
    EXPECT_EQ(dynamic_cast<TUndoApplication*>(HistoryService::Installed()), TUndoApplication::Installed());
    Action::History& global = *Action::GlobalHistory::Instance();
    global.Add(testsupport::NoopCommand());
    HistoryService::TellContentReplaced();
    EXPECT_TRUE(global.IsEmpty());
    tavo::ShutDown();
    EXPECT_EQ(HistoryService::Installed(), nullptr);
    EXPECT_EQ(TUndoApplication::Installed(), nullptr);
    tavo::StartUp();
}

TEST_F(StartUpTest, ShutDownEmptiesTheRegistryAndStartUpCanRunAgain) {
    const std::size_t registered = Registry().Size();
    tavo::ShutDown();
    EXPECT_EQ(Registry().Size(), 0u);
    tavo::StartUp();
    EXPECT_EQ(Registry().Size(), registered);
}

}  // namespace
