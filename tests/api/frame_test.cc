/*
 * Tests Frame against a simulated server through TxFixture. The fixture records the commands the
 * client sends after Mark(), and Offer, Answer, Fail, Handle and Withhold shape the server's
 * replies. The tests cover creating a frame, its byte content, its four automatic checksum and
 * length switches, time and sequence tags with their format and metrics, field and size modifiers,
 * and clearing results. A pattern recurs throughout: a value sent to the server is kept locally
 * only once the server accepts it. Anything the server created before a later step failed is
 * destroyed there again.
 */
#include "api/tx/frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_field_modifier_random.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/frame_size_modifier_result_snapshot.h"
#include "api/tx/frame_tag_tx.h"
#include "api/tx/stream.h"
#include "rpc/remote_errors.h"
#include "tests/support/catch.h"
#include "tests/support/tx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;
using testing_support::TxFixture;

// The four switch reads a frame sends after Frame.Create when the server offers them, in the order
// they are sent.
const std::vector<std::string> kSwitchReads = {"Frame.GetL3AutoChecksumEnabled", "Frame.GetL3AutoLengthEnabled",
                                               "Frame.GetL4AutoChecksumEnabled", "Frame.GetL4AutoLengthEnabled"};

using FrameTest = TxFixture;

// The fixture's server offers no switch reads by default, so creation sends only Frame.Create,
// carrying the stream's id.
TEST_F(FrameTest, ANewFrameHoldsSixtyZeroBytesAndSwitchesOffAfterCreateOnly) {
  Stream* stream = NewStream();
  Mark();
  Frame* frame = stream->FrameAdd();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Frame.Create"});
  EXPECT_EQ(OnlyArguments("Frame.Create"), Args(*stream));
  // BytesGet returns hex text with two characters per byte, so 60 zero bytes read back as 120 '0'
  // characters.
  EXPECT_EQ(frame->BytesGet(), std::string(120, '0'));
  EXPECT_FALSE(frame->L3AutoChecksumGet() || frame->L3AutoLengthGet() || frame->L4AutoChecksumGet() ||
               frame->L4AutoLengthGet());
  EXPECT_EQ(frame->StreamGet(), stream);
}

TEST_F(FrameTest, AServerThatOffersTheSwitchReadsIsAskedForEachInOrder) {
  // Offer makes all four reads answer 1, and Answer then overrides the L4 checksum read to answer
  // 0.
  Offer(kSwitchReads, rpc::makeIntAttribute({1}));
  Answer("Frame.GetL4AutoChecksumEnabled", rpc::makeIntAttribute({0}));
  Stream* stream = NewStream();
  Mark();
  Frame* frame = stream->FrameAdd();
  std::vector<std::string> expected{"Frame.Create"};
  expected.insert(expected.end(), kSwitchReads.begin(), kSwitchReads.end());
  EXPECT_EQ(Sent(), expected);
  // Frame.Create carried the stream's id, but each read carries the id of the new frame.
  EXPECT_EQ(OnlyArguments("Frame.GetL3AutoLengthEnabled"), Args(*frame));
  // The Is...Enabled and ...Get forms read the same switch, so the two names can be mixed.
  EXPECT_TRUE(frame->IsL3AutoChecksumEnabled());
  EXPECT_TRUE(frame->L3AutoLengthGet());
  EXPECT_FALSE(frame->L4AutoChecksumGet());
  EXPECT_TRUE(frame->IsL4AutoLengthEnabled());
}

// The server made the frame before the read failed: it is destroyed again,
// and the stream adds nothing.
TEST_F(FrameTest, AFrameWhoseSwitchesCannotBeReadIsDestroyedOnTheServer) {
  Offer(kSwitchReads, rpc::makeIntAttribute({1}));
  Fail("Frame.GetL4AutoChecksumEnabled");
  Stream* stream = NewStream();
  Mark();
  EXPECT_THROW(stream->FrameAdd(), ConfigError);
  ASSERT_TRUE(Received("Frame.Destroy"));
  // The destroy carries the same arguments as the first read: the id the server gave the frame.
  EXPECT_EQ(Arguments("Frame.Destroy"), Arguments("Frame.GetL3AutoChecksumEnabled"));
  EXPECT_TRUE(stream->FrameGet().empty());
}

// A creating reply that carries no id of a known kind makes no frame: one
// built on an empty id would address every later command to nothing.
TEST_F(FrameTest, ACreatingReplyWithoutAUsableIdMakesNoFrame) {
  // A plain integer reply is not an id of a known kind.
  Answer("Frame.Create", rpc::makeIntAttribute({7}));
  Stream* stream = NewStream();
  const auto error = catchAs<TechnicalError>([&] { stream->FrameAdd(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "Frame.Create: reply without a usable remote id");
  EXPECT_TRUE(stream->FrameGet().empty());
  // The stream keeps no half-made frame among its children either.
  EXPECT_TRUE(stream->MetaChildrenGet().empty());
}

// "0x0A 0xbC\t0x01" has its "0x" prefixes and whitespace dropped. It travels as three raw bytes
// and is kept as lowercase hex "0abc01".
TEST_F(FrameTest, BytesAreSentRawAndKeptOnlyOnceTheServerAcceptedThem) {
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  frame->BytesSet("0x0A 0xbC\t0x01");
  EXPECT_EQ(OnlyArguments("Frame.SetBytes"), Args(*frame, {"STRING[\"\\x0a\\xbc\\x01\"]"}));
  EXPECT_EQ(frame->BytesGet(), "0abc01");

  // From here on the server refuses Frame.SetBytes.
  Fail("Frame.SetBytes");
  EXPECT_THROW(frame->BytesSet("ffff"), ConfigError);
  EXPECT_EQ(frame->BytesGet(), "0abc01") << "a refused content is not kept";

  // Replaces the failing handler with one that accepts, so an empty content can be stored.
  Handle("Frame.SetBytes", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  frame->BytesSet("");
  EXPECT_EQ(frame->BytesGet(), "");
}

// "abc" has odd length. In "0X0102" only the lowercase "0x" prefix is stripped, so the X counts as
// a non-hex character. "0g" has even length but holds a non-hex digit.
TEST_F(FrameTest, TextsThatAreNoHexadecimalBytesAreRefusedBeforeAnythingIsSent) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"abc", "Invalid argument: Byte string length is not an even number: abc"},
      {"0X0102", "Value outside of allowed range: Byte string contains non-hexadecimal characters: 0X0102"},
      {"0g", "Value outside of allowed range: Byte string contains non-hexadecimal characters: 0g"},
  };
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = catchAs<ConfigError>([&] { frame->BytesSet(c.text); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getMessage(), c.message);
  }
  // Validation happens before sending, so none of the three texts reached the server.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(frame->BytesGet(), std::string(120, '0'));
}

// Enable and Set are two names for the same command, which sends the flag as INT32 1 or 0.
TEST_F(FrameTest, EachSwitchHasTwoSettersOfOneCommandAndKeepsOnlyAcceptedValues) {
  struct Case {
    const char* command;
    void (Frame::*enable)(bool);
    void (Frame::*set)(bool);
    bool (Frame::*get)() const;
    bool (Frame::*is)() const;
  };
  const Case cases[] = {
      {"Frame.SetL3AutoChecksumEnabled", &Frame::L3AutoChecksumEnable, &Frame::SetL3AutoChecksum,
       &Frame::L3AutoChecksumGet, &Frame::IsL3AutoChecksumEnabled},
      {"Frame.SetL3AutoLengthEnabled", &Frame::L3AutoLengthEnable, &Frame::SetL3AutoLength, &Frame::L3AutoLengthGet,
       &Frame::IsL3AutoLengthEnabled},
      {"Frame.SetL4AutoChecksumEnabled", &Frame::L4AutoChecksumEnable, &Frame::SetL4AutoChecksum,
       &Frame::L4AutoChecksumGet, &Frame::IsL4AutoChecksumEnabled},
      {"Frame.SetL4AutoLengthEnabled", &Frame::L4AutoLengthEnable, &Frame::SetL4AutoLength, &Frame::L4AutoLengthGet,
       &Frame::IsL4AutoLengthEnabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Frame* frame = NewStream()->FrameAdd();
    Mark();
    (frame->*c.enable)(true);
    (frame->*c.set)(false);
    (frame->*c.set)(true);
    // Three calls give three requests in call order: enable true, set false, set true.
    EXPECT_EQ(Arguments(c.command), (std::vector<std::string>{Args(*frame, {"INT32[1]"}), Args(*frame, {"INT32[0]"}),
                                                               Args(*frame, {"INT32[1]"})}));
    EXPECT_TRUE((frame->*c.get)());
    EXPECT_TRUE((frame->*c.is)());
    // Once the server refuses, the false value is not kept and the switch still reads true.
    Fail(c.command);
    EXPECT_THROW((frame->*c.enable)(false), ConfigError);
    EXPECT_TRUE((frame->*c.get)());
  }
}

// Getting a tag the first time creates it with Frame.EnableTag, disabled. Getting it again returns
// the same object and sends nothing.
TEST_F(FrameTest, ATagIsCreatedOnceDisabledOnTheServerAndEnabledOnlyWhenAccepted) {
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  FrameTagTx* time = frame->FrameTagTimeGet();
  EXPECT_EQ(frame->FrameTagTimeGet(), time);
  FrameTagTx* sequence = frame->FrameTagSequenceGet();
  EXPECT_NE(sequence, time);
  // The first argument tells the tags apart (0 for time, 1 for sequence), and the second is 0,
  // disabled.
  EXPECT_EQ(Arguments("Frame.EnableTag"),
            (std::vector<std::string>{Args(*frame, {"INT32[0]", "INT32[0]"}), Args(*frame, {"INT32[1]", "INT32[0]"})}));
  EXPECT_EQ(time->TypeGet(), FrameTagType_TimeStamp);
  EXPECT_FALSE(time->IsEnabled());

  // A refused Enable leaves the sequence tag disabled.
  Fail("Frame.EnableTag");
  EXPECT_THROW(sequence->Enable(true), ConfigError);
  EXPECT_FALSE(sequence->IsEnabled());
}

TEST_F(FrameTest, TagPositionsTravelAsSignedThirtyTwoBitsAndLargerOnesAreRefused) {
  FrameTagTx* tag = NewStream()->FrameAdd()->FrameTagSequenceGet();
  // The tag's parent is its frame; the cast gives the frame to Args for the expected arguments.
  Frame& frame = static_cast<Frame&>(*tag->ParentGet());
  Answer("Frame.GetTagPosition", rpc::makeIntAttribute({-1}));
  Mark();
  // The server's INT32 -1 is read back as an unsigned 32-bit value: 2^32 - 1 = 4294967295.
  EXPECT_EQ(tag->PositionGet(), 4294967295u);
  tag->PositionSet(2147483647u);
  tag->PositionAutomaticSet();
  EXPECT_EQ(OnlyArguments("Frame.GetTagPosition"), Args(frame, {"INT32[1]"}));
  // 2147483647 is the largest INT32, so it still travels unchanged after the tag's own argument 1.
  EXPECT_EQ(OnlyArguments("Frame.SetTagPosition"), Args(frame, {"INT32[1]", "INT32[2147483647]"}));
  EXPECT_EQ(OnlyArguments("Frame.SetAutomaticTagPosition"), Args(frame, {"INT32[1]"}));

  Mark();
  // 2147483648 = 2^31 does not fit an INT32. It is refused locally with this message, and nothing
  // is sent.
  const auto error = catchAs<ConfigError>([&] { tag->PositionSet(2147483648u); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getMessage(), "Value outside of allowed range: 2147483648");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FrameTest, FormatAndMetricsAreReadOnceUntilDropped) {
  FrameTagTx* tag = NewStream()->FrameAdd()->FrameTagTimeGet();
  Mark();
  // The format is read once; the second FormatGet returns the cached object without a command.
  FrameTagFormat* format = tag->FormatGet();
  EXPECT_EQ(tag->FormatGet(), format);
  EXPECT_EQ(tag->FormatStringGet(), "TimeStamp-10Nanoseconds");
  EXPECT_EQ(format->TimeStampFormatGet(), TimeStampFormat_TenNanoseconds);
  FrameTagMetrics* metrics = tag->MetricsGet();
  EXPECT_EQ(metrics->LengthGet(), 8u);
  EXPECT_EQ(metrics->AlignmentGet(), 1u);
  EXPECT_EQ(metrics->FrameTagGet(), tag);
  // Six getters in total, yet only one format read and one metrics read.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Frame.GetTagFormat", "Frame.GetTagMetrics"}));

  // After FormatDestroy the next FormatStringGet reads again, now receiving this new answer.
  Answer("Frame.GetTagFormat", rpc::makeListAttribute({rpc::makeIntAttribute({0}), rpc::makeIntAttribute({1})}));
  tag->FormatDestroy();
  EXPECT_EQ(tag->FormatStringGet(), "TimeStamp-Microseconds_CRC");
  // The earlier read plus the re-read after the drop make two format requests.
  EXPECT_EQ(Arguments("Frame.GetTagFormat").size(), 2u);
  EXPECT_EQ(tag->MetricsGet(), metrics) << "the metrics stay";

  Fail("Frame.GetTagMetrics");
  tag->MetricsDestroy();
  EXPECT_THROW(tag->MetricsGet(), ConfigError);
  // A failed metrics read adds no metrics child to the tag, so only one child remains.
  EXPECT_EQ(tag->MetaChildrenGet().size(), 1u) << "a failed read keeps nothing";
}

TEST_F(FrameTest, AFieldModifierReadsItsValuesAndASecondOneIsRefusedWithoutACommand) {
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  FrameFieldModifierIncremental* modifier = frame->ModifierFieldIncrementalAdd();
  // Adding sends the Add command and then reads six construction values in this order.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "FrameModifier.AddIncrementalFieldModifier", "FrameModifier.GetFieldModifierOffset",
                        "FrameModifier.GetFieldModifierLength", "FrameModifier.GetFieldModifierInitialValue",
                        "FrameModifier.GetFieldModifierMinimumValue", "FrameModifier.GetFieldModifierMaximumValue",
                        "FrameModifier.GetFieldModifierValueStep"}));
  EXPECT_EQ(OnlyArguments("FrameModifier.AddIncrementalFieldModifier"), Args(*frame));
  EXPECT_EQ((std::vector<int64_t>{modifier->OffsetGet(), modifier->LengthGet(), modifier->InitialValueGet(),
                                  modifier->MinimumGet(), modifier->MaximumGet(), modifier->StepGet()}),
            (std::vector<int64_t>{56, 2, 0, 0, 65535, 1}));
  EXPECT_EQ(frame->ModifierFieldIncrementalGet(), std::vector<FrameFieldModifierIncremental*>{modifier});
  EXPECT_TRUE(frame->ModifierFieldRandomGet().empty());

  Mark();
  // A frame holds at most one field modifier of either kind. A second one, even of the random
  // kind, is refused locally with UnsupportedConfig.
  const auto second = catchAs<Quorvane::Communication::UnsupportedConfig>([&] { frame->ModifierFieldRandomAdd(); });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->message(), "Multiple Frame Field Modifiers");
  // what() names the error class, while message() carries the detail.
  EXPECT_STREQ(second->what(), "UnsupportedConfig");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(frame->ModifierFieldIncrementalGet(), std::vector<FrameFieldModifierIncremental*>{modifier});
}

// Destroying acts on the frame's own modifier only: a modifier of another
// frame leaves it (and its server modifier) in place.
TEST_F(FrameTest, DestroyingAModifierActsOnlyOnTheOneTheFrameHolds) {
  Stream* stream = NewStream();
  Frame* frame = stream->FrameAdd();
  Frame* other = stream->FrameAdd();
  FrameFieldModifierRandom* mine = frame->ModifierFieldRandomAdd();
  FrameFieldModifierRandom* stranger = other->ModifierFieldRandomAdd();
  FrameSizeModifierGrowing* size = frame->ModifierSizeGrowingSet();
  FrameSizeModifierRandom* other_size = other->ModifierSizeRandomSet();
  Mark();
  // Neither foreign modifier belongs to frame, so these calls change nothing and send nothing.
  frame->ModifierFieldRandomDestroy(*stranger);
  frame->ModifierSizeRandomDestroy(*other_size);
  EXPECT_EQ(frame->ModifierFieldRandomGet(), std::vector<FrameFieldModifierRandom*>{mine});
  EXPECT_EQ(frame->ModifierSizeGet(), size);
  EXPECT_EQ(other->ModifierFieldRandomGet(), std::vector<FrameFieldModifierRandom*>{stranger});

  frame->ModifierFieldRandomDestroy(*mine);
  frame->ModifierSizeGrowingDestroy(*size);
  ASSERT_TRUE(Received("FrameModifier.DestroyFieldModifier"));
  // Only the field modifier's destroy is sent. The foreign destroys and the size modifier's
  // destroy send no command.
  EXPECT_EQ(Sent(), std::vector<std::string>{"FrameModifier.DestroyFieldModifier"});
  EXPECT_TRUE(frame->ModifierFieldRandomGet().empty());
  EXPECT_EQ(frame->ModifierSizeGet(), nullptr);
  EXPECT_NE(other->ModifierSizeRandomGet(), nullptr);
}

// A field modifier that the server created is destroyed there again when a
// read of its construction fails; without the Add command nothing is sent.
TEST_F(FrameTest, AFailedFieldModifierLeavesNoModifierOnTheServer) {
  // Fails the last of the six construction reads, after the server already created the modifier.
  Fail("FrameModifier.GetFieldModifierValueStep");
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  EXPECT_THROW(frame->ModifierFieldIncrementalAdd(), ConfigError);
  ASSERT_TRUE(Received("FrameModifier.DestroyFieldModifier"));
  // The destroy uses the same arguments as the reads: the modifier's own id.
  EXPECT_EQ(Arguments("FrameModifier.DestroyFieldModifier"), Arguments("FrameModifier.GetFieldModifierOffset"));
  EXPECT_TRUE(frame->ModifierFieldIncrementalGet().empty());
  frame->ModifierFieldRandomAdd();  // the slot stayed free
}

TEST_F(FrameTest, AServerWithoutFieldModifiersIsToldNothing) {
  // Withhold keeps the Add command off the server's offer, so the frame refuses without sending
  // anything.
  Withhold({"FrameModifier.AddRandomFieldModifier"});
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  const auto error = catchAs<UnsupportedFeature>([&] { frame->ModifierFieldRandomAdd(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getMessage(), "Feature not supported by Trellimond server: Frame Field Modifiers");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FrameTest, RemovingAFrameDestroysItBeforeItsFieldModifier) {
  Stream* stream = NewStream();
  Frame* frame = stream->FrameAdd();
  frame->ModifierFieldIncrementalAdd();
  frame->FrameTagTimeGet();
  Mark();
  stream->FrameDestroy(*frame);
  ASSERT_TRUE(Received("FrameModifier.DestroyFieldModifier"));
  // The frame goes first, then its field modifier, while the tag sends no destroy of its own.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Frame.Destroy", "FrameModifier.DestroyFieldModifier"}));
}

// A frame has one size modifier slot, shared by the growing and random kinds.
TEST_F(FrameTest, ASizeModifierReplacesTheOtherKindAndAFailedOneKeepsTheSlot) {
  Frame* frame = NewStream()->FrameAdd();
  FrameSizeModifierGrowing* growing = frame->ModifierSizeGrowingSet();
  EXPECT_EQ(frame->ModifierSizeGrowingGet(), growing);
  EXPECT_EQ(frame->ModifierSizeRandomGet(), nullptr);
  FrameSizeModifierRandom* random = frame->ModifierSizeRandomSet();
  EXPECT_EQ(frame->ModifierSizeGet(), random);
  EXPECT_EQ(frame->ModifierSizeGrowingGet(), nullptr);

  // The refused growing modifier does not take the slot, so the random one stays.
  Fail("Frame.SetGrowingSizeModifier");
  EXPECT_THROW(frame->ModifierSizeGrowingSet(), ConfigError);
  EXPECT_EQ(frame->ModifierSizeGet(), random);
}

TEST_F(FrameTest, ResultClearClearsTheKeptResultsAfterTheServerDidAndCreatesNothing) {
  Frame* frame = NewStream()->FrameAdd();
  Mark();
  // Clearing sends only Frame.ClearCounters and creates no result objects.
  frame->ResultClear();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Frame.ClearCounters"});

  // The answer gives a refresh timestamp of 9, the counters, and a table with 3 packets at size
  // 60.
  Answer("Frame.GetFrameSizeModifierResult",
         rpc::makeListAttribute({rpc::makeInt64Attribute({9}), testing_support::tx::Counters({{100, 3}}),
                                 testing_support::tx::CounterTableNode({60}, {3})}));
  FrameSizeModifierResultSnapshot* result = frame->ModifierSizeRandomSet()->ResultGet();
  FrameResultSnapshot* snapshot = frame->ResultGet();
  Fail("Frame.ClearCounters");
  // A refused clear leaves the kept results as they were.
  EXPECT_THROW(frame->ResultClear(), ConfigError);
  EXPECT_EQ(result->PacketCountGet(60), 3);

  Handle("Frame.ClearCounters", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  frame->ResultClear();
  // Once the server accepts, the size table counts 0 and the refresh timestamp is 0. The total
  // packet count then throws CounterUnavailable, and the frame's own snapshot is reset too.
  EXPECT_EQ(result->PacketCountGet(60), 0);
  EXPECT_EQ(result->RefreshTimestampGet(), 0);
  EXPECT_THROW(result->PacketCountGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
}

}  // namespace
}  // namespace API
