// The families of the registered classes: a reader that expects a command or an
// alignment element refuses any other stored class from its tag alone, so the
// family each creator reports must be the one its class really belongs to.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/StartUp.h"
#include "core/action/Command.h"
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class ClassFamilyTest : public ::testing::Test {
protected:
    void SetUp() override { tavo::StartUp(); }
    void TearDown() override { tavo::ShutDown(); }

    static Persistent::MasterImplementation& Registry() {
        return dynamic_cast<Persistent::MasterImplementation&>(Persistent::Master::Instance());
    }
};

TEST_F(ClassFamilyTest, EveryCreatorReportsTheFamilyOfItsClass) {
    int commands = 0;
    int elements = 0;
    for (const std::string& tag : Registry().Tags()) {
        SCOPED_TRACE("tag " + tag);
        const Persistent::Creator* creator = Registry().Find(tag);
        ASSERT_NE(creator, nullptr);
        const std::unique_ptr<Persistent::Class> object = creator->Create();
        const bool command = dynamic_cast<Action::Command*>(object.get()) != nullptr;
        const bool element = dynamic_cast<hkurv::Element*>(object.get()) != nullptr;
        EXPECT_EQ(creator->Family() == Persistent::tags::CMND, command);
        EXPECT_EQ(creator->Family() == Persistent::tags::HKEL, element);
        if (!command && !element) {
            EXPECT_EQ(creator->Family(), "");
        }
        commands += command;
        elements += element;
    }
    EXPECT_GT(commands, 20);
    EXPECT_EQ(elements, 3);
}

// A typical section stored where an alignment element belongs is refused from its
// header: the damaged body after it is never read.
TEST_F(ClassFamilyTest, ATypicalSectionInPlaceOfAnAlignmentElementIsNeverMade) {
    std::istringstream text("VEGD 10\nnot a typical section\n");
    PSL::TIStream_PSL in(text);
    try {
        HKElementSkaper::Instance().Les(in);
        ADD_FAILURE() << "read a typical section as an alignment element";
    } catch (const Persistent::XType& e) {
        EXPECT_STREQ(e.what(), "Persistent class \"VEGD\" occured where it was not expected.");
    }
}

}  // namespace
