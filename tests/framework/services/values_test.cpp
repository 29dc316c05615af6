/*
 * Reads small JSON texts through two views and invokes an event with loose arguments.
 * DictionaryExtended refuses a value of another type, while SerializationInfoExtended converts
 * between numbers, text and booleans where the value fits. Both give a default for what is missing
 * or null, and name the key in the error they throw. ParseJson gives an empty result for text it
 * refuses, so the tests dereference it only for sound text.
 */
#include <nlohmann/json.hpp>

#include "framework/services/dictionary_extended.h"
#include "framework/services/korv_action.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using ValuesTest = FrameworkTest;

TEST_F(ValuesTest, TypedReadsDefaultWhatIsMissingAndRefuseAnotherType) {
  const DictionaryExtended info(*ParseJson(
      R"({"n": -5, "none": null, "text": "5", "big": 2147483648, "half": 5.0, "map": {"list": [1, 2]}})"));
  EXPECT_EQ(info.Get<int32_t>("n"), -5);
  EXPECT_EQ(info.Get<int32_t>("none"), 0);
  // A missing dictionary still comes back as one that can be read, so a chain of reads needs no
  // check at each step.
  EXPECT_FALSE(info.Get<DictionaryExtended>("missing").Get<std::optional<std::string>>("deeper"));
  EXPECT_THAT(info.Get<DictionaryExtended>("map").GetList<int32_t>("list"), ElementsAre(1, 2));
  // 2147483648 is one above the largest int32_t, 5.0 is a floating number though it is whole, and
  // a map is no number at all.
  for (const char* key : {"big", "half", "map"})
    EXPECT_THROW(info.Get<int32_t>(key), InvalidCastError) << key;
  EXPECT_THAT([&] { info.Get<int32_t>("text"); },
              testing::ThrowsMessage<InvalidCastError>(
                  "text: trying to cast <size=11><b>String into Int32 </b></size>"));
}

TEST_F(ValuesTest, SerializationReadsConvertWhatTheyCan) {
  const SerializationInfoExtended info(*ParseJson(
      R"({"n": -5, "half": 2.5, "text": " 12 ", "truth": "TRUE", "yes": true, "big": 2147483648, "word": "ten",
          "real": "0.25", "none": null, "list": [1]})"));
  EXPECT_EQ(info.Get<int32_t>("half"), 2);  // ties go to the even neighbour
  EXPECT_EQ(info.Get<int32_t>("text"), 12);
  EXPECT_EQ(info.Get<int32_t>("yes"), 1);
  EXPECT_EQ(info.Get<int64_t>("big"), 2147483648);
  EXPECT_EQ(info.Get<double>("real"), 0.25);
  EXPECT_EQ(info.Get<double>("n"), -5);
  EXPECT_TRUE(info.Get<bool>("truth"));
  EXPECT_TRUE(info.Get<bool>("n"));
  EXPECT_EQ(info.Get<std::string>("n"), "-5");
  EXPECT_EQ(info.Get<std::string>("half"), "2.5");
  EXPECT_EQ(info.Get<std::string>("yes"), "True");
  EXPECT_EQ(info.Get<std::optional<std::string>>("none"), std::nullopt);
  EXPECT_EQ(info.Get<int32_t>("missing"), 0);
  EXPECT_THAT([&] { info.Get<int32_t>("big"); },
              testing::ThrowsMessage<InvalidCastError>(
                  "big: trying to cast <size=11><b>Int64 into Int32 </b></size>"));
  EXPECT_THROW(info.Get<int32_t>("word"), InvalidCastError);
  EXPECT_THROW(info.Get<bool>("word"), InvalidCastError);
  EXPECT_THROW(info.Get<std::string>("list"), InvalidCastError);
}

TEST_F(ValuesTest, JsonKeepsItsOrderIsWrittenAsAsciiAndHasABoundedDepth) {
  EXPECT_EQ(ToJsonText(*ParseJson(R"({"z": "é", "a": 1})")), R"({"z":"\u00e9","a":1})");
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
  // The escaped quote does not end the string, so the 100 brackets after it are text and must not
  // count as depth.
  EXPECT_TRUE(ParseJson("\"\\\"" + std::string(100, '[') + '"'));
}

TEST_F(ValuesTest, AnEventCarriesItsValuesAndWarnsWhenItsOwnerIsGone) {
  std::string heard;
  Object& owner = scene().Create("Owner");
  const KorvAction action{&owner, [&](const KorvArgs& param) {
                            if (param.Get<bool>(0)) heard += param.GetOr<std::string>(1, "-");
                          }};
  InvokeEvent(action, {true, "wait"});
  InvokeEvent(action, {true});
  owner.Destroy();
  Frames();
  // The handler no longer runs, so heard keeps "wait" from the first call and "-", the fallback
  // for the missing second argument, from the next.
  InvokeEvent(action, {true});
  EXPECT_EQ(heard, "wait-");
  EXPECT_THAT(m_logged, ElementsAre("Attempt to invoke an event with no subscribers"));
}

}  // namespace
}  // namespace hm
