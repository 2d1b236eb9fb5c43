/*
 * Checks how the driver turns the model field of a meter's identity reply into a model name, an
 * element count and a current model per element. A table first runs the lookup
 * WtProtocol::RecognizeModel with no meter involved. The fixture tests then run Identify() against
 * the simulated meter and compare the return value, the error text, the stored model description
 * and the commands sent. SentSinceMark() hands over the commands recorded since its last call, so
 * a test calls it once to drop old traffic and again to see its own.
 */
#include "WtUnitFixture.h"

#include "drivers/wt/WtProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Result = WtProtocol::ModelIdentity::Result;

TEST(WtIdentity, TheModelFieldNamesTheModelItsInputsAndTheirTypes)
{
    struct Case {
        const char* field;
        Result result;
        const char* equipment;
        int elements;
        Lines models;
    };
    // Where a two-digit suffix applies, the first digit counts the small-current elements and the
    // second the large ones, small first: 760101-21 gives 5A, 5A, 50A. The digits must fit the
    // model: WT1803-22 adds up to four on a three-element meter and is UnknownElements. Lower case
    // is accepted for wt1803 but not for wt310.
    const Case cases[] = {
        { "760101-21", Result::Recognised, "WT1600", 3, { "5A", "5A", "50A" } },
        { "760101-06", Result::Recognised, "WT1600", 6, Lines(6, "50A") },
        { "760101-70", Result::Unknown, "WT1600", 0, {} },
        { "WT1803-21", Result::Recognised, "WT1800", 3, { "5A", "5A", "50A" } },
        { "WT1803-12", Result::Recognised, "WT1800", 3, { "5A", "50A", "50A" } },
        { "wt1803-21", Result::Recognised, "WT1800", 3, { "5A", "5A", "50A" } },
        { "WT1803-22", Result::UnknownElements, "WT1800", 3, {} },
        { "WT1802E-5A1-50A1", Result::Recognised, "WT1800", 2, { "5A", "50A" } },
        { "760302-20-SUFFIX", Result::Recognised, "WT3000", 2, { "2A", "2A" } },
        { "760304-04", Result::Recognised, "WT3000", 4, Lines(4, "30A") },
        { "760302-12", Result::Unknown, "", 0, {} },
        { "760202", Result::Recognised, "WT500", 2, {} },
        { "760202X", Result::Unknown, "", 0, {} },
        { "WT310HC", Result::Recognised, "WT310", 1, {} },
        { "WT333AB", Result::Recognised, "WT330", 3, {} },
        { "wt310", Result::Unknown, "", 0, {} },
        { "760503", Result::Recognised, "WT230", 3, {} },
        { "760401", Result::Recognised, "WT210", 1, {} },
        { "253502", Result::Recognised, "WT130", 2, {} },
        { "253401", Result::Recognised, "WT110", 1, {} },
        { "", Result::Unknown, "", 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const WtProtocol::ModelIdentity identity = WtProtocol::RecognizeModel(c.field);
        EXPECT_EQ(c.result, identity.result);
        EXPECT_EQ(c.equipment, identity.equipment);
        EXPECT_EQ(c.elements, identity.elements);
        // A failed lookup is checked by its result, name and element count; its empty model list
        // in the table is not compared.
        if (c.result == Result::Recognised) {
            EXPECT_EQ(c.models, identity.elementModels);
        }
    }
}

class WtIdentify : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        OpenUnit();
        // A complete description is stored first, so a test can tell one that was kept from one
        // that was overwritten or cleared.
        driver->SetEquipment("WT3000");
        driver->SetNumOfElement(4);
        SentSinceMark();
    }
    void Model(const char* field)
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        simulator.Meter().Config().modelField = field;
    }
};

TEST_F(WtIdentify, AnUnknownModelFailsWithItsTextAndTheModelDescriptionCleared)
{
    // The failed lookup still decides what is stored: WT1600 with 0 elements, WT1800 with 3, or an
    // empty name with 0. The field is appended to the error text just for the wrong element split.
    const struct {
        const char* field;
        const char* error;
        const char* equipment;
        int elements;
    } cases[] = {
        { "760101-70", "識別不明な測定器です。", "WT1600", 0 },
        { "WT1803-22", "識別不明な測定器です。WT1803-22", "WT1800", 3 },
        { "760302-12", "識別不明な測定器です。", "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Set again on each pass, so the empty string found below proves that this pass cleared
        // it.
        driver->SetElementModel(0, "30A", false);
        Model(c.field);
        EXPECT_FALSE(driver->Identify());
        EXPECT_EQ(-8, driver->CheckConfiguration());
        EXPECT_EQ(c.error, driver->GetErrorText());
        EXPECT_EQ(c.equipment, driver->GetEquipment());
        EXPECT_EQ(c.elements, driver->GetNumOfElement());
        EXPECT_EQ("", driver->GetElementModel(0, false));
        EXPECT_EQ((Lines { "*CLS", "*IDN?" }), SentSinceMark()) << "no options asked";
    }
}

TEST_F(WtIdentify, AnIdentityOfOtherThanFourFieldsFailsWithTheWholeReply)
{
    // One field too few and one too many around the required four.
    for (const char* reply : { "A,B,C", "A,B,C,D,E" }) {
        SCOPED_TRACE(reply);
        // The newline ends the reply on the wire; the expected error text quotes the reply without
        // it.
        simulator.ReplyNext("*IDN?", std::string(reply) + "\n");
        EXPECT_FALSE(driver->Identify());
        EXPECT_EQ(std::string("*IDN?の返答が不正です。\n") + reply, driver->GetErrorText());
        EXPECT_EQ("WT3000", driver->GetEquipment()) << "the model description stays";
        EXPECT_EQ(4, driver->GetNumOfElement());
    }
}

TEST_F(WtIdentify, ADetachedUnitFailsAtOnceAndSendsNothing)
{
    // Identify() refuses a detached unit, whereas Send() and Receive() report success on one.
    driver->SetEnabled(false);
    EXPECT_FALSE(driver->Identify());
    EXPECT_EQ("一時的に切り離すを OFF にしてください。", driver->GetErrorText());
    driver->SetEnabled(true);
    EXPECT_TRUE(SentSinceMark().empty());
}

TEST_F(WtIdentify, AFailingOptionQueryFailsWithTheModelAlreadySet)
{
    Model("760101-21");
    // The model is stored before the options are asked and is not rolled back, so the third
    // element already reads 50A when the call fails.
    simulator.DropNext("*OPT?");
    EXPECT_FALSE(driver->Identify());
    EXPECT_EQ("WT1600", driver->GetEquipment());
    EXPECT_EQ(3, driver->GetNumOfElement());
    EXPECT_EQ("50A", driver->GetElementModel(2, false));
}

} // namespace
