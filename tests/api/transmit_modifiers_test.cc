// The modifiers of frames and streams: what each sends, the size checks
// against 60 bytes and the port's maximum MDL, the stream-level push into
// the frames, and which values are kept when.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/tx/frame.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/multiple_burst_modifier.h"
#include "api/tx/normal_distribution_timing_modifier.h"
#include "api/tx/stream.h"
#include "api/tx/stream_growing_size_modifier.h"
#include "api/tx/stream_random_size_modifier.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"
#include "tests/support/tx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;

// "INT64[<v>]" for each of `values`.
std::vector<std::string> Int64s(const std::vector<int64_t>& values) {
  std::vector<std::string> texts;
  for (int64_t value : values) texts.push_back("INT64[" + std::to_string(value) + "]");
  return texts;
}

using ModifierTest = testing_support::TxFixture;

TEST_F(ModifierTest, AFrameSizeModifierChecksBothSizesAtEverySetAndKeepsOnlyWhatWasSent) {
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  // Creating the modifier reads the port's maximum MDL twice, once per size bound it checks, then
  // sends the defaults: minimum 60, maximum 1514, step 1, iteration 1.
  FrameSizeModifierGrowing* growing = frame->ModifierSizeGrowingSet();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Port.GetMaximumMDL", "Port.GetMaximumMDL",
                                              "Frame.SetGrowingSizeModifier"}));
  EXPECT_EQ(OnlyArguments("Frame.SetGrowingSizeModifier"), Args(*frame, Int64s({60, 1514, 1, 1})));
  EXPECT_EQ(growing->FrameGet(), frame);

  Mark();
  // Any single setter re-sends all four values, here with step 0 accepted.
  growing->StepSet(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Port.GetMaximumMDL", "Port.GetMaximumMDL",
                                              "Frame.SetGrowingSizeModifier"}));
  EXPECT_EQ(OnlyArguments("Frame.SetGrowingSizeModifier"), Args(*frame, Int64s({60, 1514, 0, 1})));
  growing->MaximumSet(kMaximumMdl);
  growing->MinimumSet(2000);  // not compared with the maximum: the server judges

  struct Case {
    int32_t minimum;
    std::string message;
  };
  // 59 and -1 are below the 60-byte minimum and 9001 exceeds the port's MDL of 9000; each is
  // refused before anything is sent.
  const Case cases[] = {{59, "Frame too small: 59"}, {-1, "Frame too small: -1"},
                        {kMaximumMdl + 1, "Frame size exceeds MDL of 9000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minimum);
    Mark();
    const auto error = catchAs<ConfigError>([&] { growing->MinimumSet(c.minimum); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getMessage(), c.message);
    EXPECT_EQ(Arguments("Frame.SetGrowingSizeModifier").size(), 0u) << "nothing sent";
    EXPECT_EQ(growing->MinimumGet(), 2000);
  }
  // When the server refuses, the values of the last accepted set stay and iteration remains 1.
  Fail("Frame.SetGrowingSizeModifier");
  EXPECT_THROW(growing->IterationSet(5), ConfigError);
  EXPECT_EQ((std::vector<int32_t>{growing->MinimumGet(), growing->MaximumGet(), growing->StepGet(),
                                  growing->IterationGet()}),
            (std::vector<int32_t>{2000, kMaximumMdl, 0, 1}));
}

TEST_F(ModifierTest, APortWhoseMaximumMdlIsBelowTheDefaultRefusesNewSizeModifiers) {
  // With an MDL of 1500, below the default maximum of 1514, a new size modifier is refused.
  Answer("Port.GetMaximumMDL", rpc::makeIntAttribute({1500}));
  Frame* frame = NewStream()->FrameAdd();
  const auto error = catchAs<ConfigError>([&] { frame->ModifierSizeRandomSet(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getMessage(), "Frame size exceeds MDL of 1500");
  // The refused creation leaves the frame with no size modifier and no child object.
  EXPECT_EQ(frame->ModifierSizeGet(), nullptr);
  EXPECT_EQ(frame->MetaChildrenGet().size(), 0u);
}

TEST_F(ModifierTest, AStreamSizeModifierPushesItsValuesIntoEveryFrame) {
  Stream* stream = NewStream();
  Frame* first = stream->FrameAdd();
  Frame* second = stream->FrameAdd();
  FrameSizeModifierRandom* replaced = second->ModifierSizeRandomSet();
  Mark();
  // Adding the stream modifier installs a growing modifier on each existing frame with the
  // defaults, replacing second's random one.
  StreamGrowingSizeModifier* modifier = stream->GrowingSizeModifierAdd();
  EXPECT_EQ(modifier->GetModifierType(), ModifierType_GrowingSize);
  ASSERT_NE(first->ModifierSizeGrowingGet(), nullptr);
  ASSERT_NE(second->ModifierSizeGrowingGet(), nullptr);
  EXPECT_NE(second->ModifierSizeGet(), static_cast<FrameSizeModifier*>(replaced));
  EXPECT_EQ(second->ModifierSizeGrowingGet()->IterationGet(), 1);

  Mark();
  modifier->MinimumSet(100);
  const std::vector<std::string> sets = Arguments("Frame.SetGrowingSizeModifier");
  ASSERT_EQ(sets.size(), 8u) << "four sets per frame, one value changed at a time";
  // sets[0] is the first frame's first set and sets[7] the second frame's last, both already with
  // minimum 100.
  EXPECT_EQ(sets[0], Args(*first, Int64s({100, 1514, 1, 1})));
  EXPECT_EQ(sets[7], Args(*second, Int64s({100, 1514, 1, 1})));
  EXPECT_EQ(modifier->MinimumGet(), 100);

  // A frame added later keeps what it has until the values are recommitted.
  Frame* late = stream->FrameAdd();
  EXPECT_EQ(late->ModifierSizeGet(), nullptr);
  // ReCommitValues gives the late frame the stream modifier's current values, creating its growing
  // modifier.
  modifier->ReCommitValues(*late);
  EXPECT_EQ(late->ModifierSizeGrowingGet()->MinimumGet(), 100);
}

TEST_F(ModifierTest, StreamSizeModifierValuesAreCheckedWholeAndKeptOnlyOnceEveryFrameTookThem) {
  Stream* stream = NewStream();
  stream->FrameAdd();
  StreamGrowingSizeModifier* modifier = stream->GrowingSizeModifierAdd();
  struct Case {
    const char* name;
    void (StreamGrowingSizeModifier::*set)(int64_t);
    int64_t value;
    std::string message;
  };
  // Step 4294967297 is 2^32 + 1 and iteration -2147483649 is one below INT32_MIN, so both fail the
  // 32-bit range check; sizes go through the frame size checks, where 59 is under 60.
  const Case cases[] = {
      {"step beyond 32 bits", &StreamGrowingSizeModifier::StepSet, 4294967297,
       "Value outside of allowed range: 4294967297"},
      {"iteration below 32 bits", &StreamGrowingSizeModifier::IterationSet, -2147483649,
       "Value outside of allowed range: -2147483649"},
      {"negative size, compared unsigned", &StreamGrowingSizeModifier::MinimumSet, -1,
       "Frame size exceeds MDL of 9000"},
      {"small size", &StreamGrowingSizeModifier::MaximumSet, 59, "Frame too small: 59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark();
    const auto error = catchAs<ConfigError>([&] { (modifier->*c.set)(c.value); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getMessage(), c.message);
    // Each refusal comes before any frame set is sent, and the defaults stay.
    EXPECT_TRUE(Arguments("Frame.SetGrowingSizeModifier").empty());
  }
  EXPECT_EQ((std::vector<int64_t>{modifier->MinimumGet(), modifier->MaximumGet(), modifier->StepGet(),
                                  modifier->IterationGet()}),
            (std::vector<int64_t>{60, 1514, 1, 1}));

  Fail("Frame.SetGrowingSizeModifier");
  // A frame refusing the set raises ConfigError and the stream keeps its old step.
  EXPECT_THROW(modifier->StepSet(2), ConfigError);
  EXPECT_EQ(modifier->StepGet(), 1) << "a frame refused the value";

  Stream* empty = NewStream();
  StreamRandomSizeModifier* random = empty->RandomSizeModifierAdd();
  Mark();
  random->MaximumSet(kMaximumMdl);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Port.GetMaximumMDL", "Port.GetMaximumMDL"}))
      << "without frames a setter only checks";
  // The checked value is kept even though no frame received it.
  EXPECT_EQ(random->MaximumGet(), kMaximumMdl);
}

TEST_F(ModifierTest, TimingModifiersSendTheirWholeSettingAndKeepItOnceAccepted) {
  Stream* stream = NewStream();
  Mark();
  MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
  burst->InterBurstGapSet(5000000);
  burst->BurstSizeSet(10);
  // Each setter sends the pair (inter-burst gap, burst size); creation first sent the defaults
  // 1000000000 and 100.
  EXPECT_EQ(Arguments("Stream.SetMultipleBurstModifier"),
            (std::vector<std::string>{Args(*stream, Int64s({1000000000, 100})), Args(*stream, Int64s({5000000, 100})),
                                      Args(*stream, Int64s({5000000, 10}))}));
  Fail("Stream.SetMultipleBurstModifier");
  EXPECT_THROW(burst->BurstSizeSet(1), ConfigError);
  // A refused set keeps both previous values.
  EXPECT_EQ(burst->BurstSizeGet(), 10);
  EXPECT_EQ(burst->InterBurstGapGet(), 5000000);

  NormalDistributionTimingModifier* normal = stream->NormalDistributionTimingModifierAdd();
  // The variance is sent as is, -3 included, and appears in the description once accepted.
  normal->VarianceSet(-3);
  EXPECT_EQ(Arguments("Stream.SetNormalDistributionModifier"),
            (std::vector<std::string>{Args(*stream, Int64s({10000000})), Args(*stream, Int64s({-3}))}));
  EXPECT_EQ(normal->VarianceGet(), -3);
  const std::string text = normal->DescriptionGet();
  EXPECT_NE(text.find("Variance: -3"), std::string::npos) << text;
}

// The server may adjust the bounds: a setter keeps what it reports back.
TEST_F(ModifierTest, FieldModifierBoundsAreReadBackAndTheStepIsKeptAsSent) {
  Frame* frame = NewStream()->FrameAdd();
  FrameFieldModifierIncremental* modifier = frame->ModifierFieldIncrementalAdd();
  // Canned read-backs: the initial and minimum values come back as 10.
  Answer("FrameModifier.GetFieldModifierInitialValue", rpc::makeInt64Attribute({10}));
  Answer("FrameModifier.GetFieldModifierMinimumValue", rpc::makeInt64Attribute({10}));
  Mark();
  modifier->MinimumSet(10);
  // A bound setter sends its value, then reads the initial, minimum and maximum values back and
  // keeps what the server reports.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"FrameModifier.SetFieldModifierMinimumValue",
                                              "FrameModifier.GetFieldModifierInitialValue",
                                              "FrameModifier.GetFieldModifierMinimumValue",
                                              "FrameModifier.GetFieldModifierMaximumValue"}));
  EXPECT_EQ(modifier->InitialValueGet(), 10);
  EXPECT_EQ(modifier->MinimumGet(), 10);

  Mark();
  modifier->StepSet(-2);
  modifier->OffsetSet(14);
  modifier->LengthSet(4);
  // Step, offset and length each send one command and keep the sent value without any read-back.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"FrameModifier.SetFieldModifierValueStep",
                                              "FrameModifier.SetFieldModifierOffset",
                                              "FrameModifier.SetFieldModifierLength"}));
  // The offset goes out as INT32, the last element after the modifier's own arguments.
  EXPECT_NE(OnlyArguments("FrameModifier.SetFieldModifierOffset").find(", INT32[14]]"), std::string::npos);
  EXPECT_EQ(modifier->StepGet(), -2);
  EXPECT_EQ(static_cast<FrameFieldModifier*>(modifier)->OffsetGet(), 14);
  EXPECT_EQ(modifier->LengthGet(), 4);

  Fail("FrameModifier.SetFieldModifierLength");
  EXPECT_THROW(modifier->LengthSet(9), ConfigError);
  // A refused length keeps the last accepted 4.
  EXPECT_EQ(modifier->LengthGet(), 4);
  Fail("FrameModifier.GetFieldModifierMaximumValue");
  // Failing only the maximum read-back is enough to make InitialValueSet raise ConfigError.
  EXPECT_THROW(modifier->InitialValueSet(3), ConfigError);
  EXPECT_EQ(modifier->InitialValueGet(), 10) << "nothing kept from a read-back that failed";
}

}  // namespace
}  // namespace API
