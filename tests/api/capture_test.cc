// The raw-packet capture and its result against the stand-in: the paged
// frame fetch and its limits (a server copy cleared behind the client's
// back is logged), the clears (the server first, and before a start), the
// batch with offsets and counts, and the pcap saves' failures.
// The files the saves write are judged by tests/python/test_pcap_files.py.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/results_refresh_by_type.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/capture_result_snapshot.h"
#include "api/rx/captured_frame.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/rx_fixture.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;
using testing_support::LogCapture;
using testing_support::rx::FrameRecord;
using testing_support::rx::FramesPage;
using testing_support::tx::Counters;

constexpr int kWarning = 2;

// A server capture of `count_` frames, each of four bytes holding its index,
// served page by page as asked; `extra_` frames more than asked per page.
class CaptureTest : public testing_support::RxFixture {
 protected:
  CaptureTest() {
    Handle("Capture.GetStatus", [this](const sim::Request&, sim::Reply& reply) {
      reply.value(Counters({{100, count_}, {110, count_ * 4}, {140, 3}}));
    });
    Handle("Capture.GetFrames", [this](const sim::Request& request, sim::Reply& reply) {
      const auto& args = request.arguments.elements<rpc::RecursiveAttribute>();
      const int64_t offset = args[1].elements<int64_t>()[0];
      const int64_t count = args[2].elements<int64_t>()[0] + extra_;
      std::vector<rpc::RecursiveAttribute> frames;
      for (int64_t i = offset; i < offset + count && i < served_; ++i) frames.push_back(Frame(i));
      reply.value(FramesPage(5000 + offset, std::move(frames)));
    });
  }

  static rpc::RecursiveAttribute Frame(int64_t index) {
    return FrameRecord(index, std::string(reinterpret_cast<const char*>(&index), 4));
  }
  // The offsets and counts of the pages asked for since the last Mark.
  std::vector<std::string> Pages() const { return Arguments("Capture.GetFrames"); }
  std::string Page(const CaptureRawPacket& capture, int64_t offset, int64_t count) const {
    return Args(capture, {"INT64[" + std::to_string(offset) + "]", "INT64[" + std::to_string(count) + "]"});
  }

  int64_t count_ = 0;   // the server's frame count
  int64_t served_ = 0;  // the frames it really serves
  int64_t extra_ = 0;
};

TEST_F(CaptureTest, TheFramesAreFetchedInPagesFromTheNumberHeld) {
  count_ = served_ = 2500;
  CaptureRawPacket* capture = Port()->RxCaptureBasicAdd();
  Mark();
  CaptureResultSnapshot* result = capture->ResultGet();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Capture.GetStatus", "Capture.GetFrames", "Capture.GetFrames",
                                              "Capture.GetFrames", "Capture.GetStatus"}));
  EXPECT_EQ(Pages(), (std::vector<std::string>{Page(*capture, 0, 1000), Page(*capture, 1000, 1000),
                                                Page(*capture, 2000, 500)}));
  ASSERT_EQ(result->FramesGet().size(), 2500u);
  EXPECT_EQ(result->FramesGetByIndex(2499)->TimestampGet(), 2499);
  EXPECT_EQ(result->RefreshTimestampGet(), 7000);
  EXPECT_EQ(result->StateNameGet(), "active");
  EXPECT_THROW(result->FramesGetByIndex(2500), PrivateExceptions::OutOfRange);

  count_ = served_ = 2600;
  Mark();
  result->Refresh();
  EXPECT_EQ(Pages(), std::vector<std::string>{Page(*capture, 2500, 100)});
  EXPECT_EQ(result->FramesGet().size(), 2600u);
}

TEST_F(CaptureTest, AnEmptyPageEndsTheRefreshAndAnOversizedPageIsRefused) {
  count_ = 1500;
  served_ = 1200;
  CaptureRawPacket* capture = Port()->RxCaptureBasicAdd();
  Mark();
  CaptureResultSnapshot* result = capture->ResultGet();
  EXPECT_EQ(Pages(), (std::vector<std::string>{Page(*capture, 0, 1000), Page(*capture, 1000, 500),
                                                Page(*capture, 1200, 300)}));
  EXPECT_EQ(result->FramesGet().size(), 1200u);

  count_ = 1300;
  served_ = 1400;
  extra_ = 5;
  Mark();
  const auto refused = catchAs<TechnicalError>([&] { result->Refresh(); });
  ASSERT_TRUE(refused);
  EXPECT_NE(std::string(refused->what()).find("brought 105 frames for a page of 100"), std::string::npos)
      << refused->what();
  EXPECT_EQ(result->FramesGet().size(), 1200u) << "nothing of the refused page is kept";
}

// Fewer frames on the server than held: its copy was cleared, so the frames
// held go (a warning says so) and the new capture's are fetched from 0.
TEST_F(CaptureTest, AServerCountBelowTheFramesHeldStartsOverAndSaysSo) {
  count_ = served_ = 30;
  CaptureRawPacket* capture = Port()->RxCaptureBasicAdd();
  CaptureResultSnapshot* result = capture->ResultGet();
  CapturedFrame* old = result->FramesGetByIndex(0);
  const uint64_t old_id = old->InstanceIdGet();
  LogCapture log;
  count_ = served_ = 30;
  result->Refresh();
  EXPECT_TRUE(log.entries().empty()) << "a count equal to the frames held is no reset";

  count_ = served_ = 10;
  Mark();
  result->Refresh();
  EXPECT_EQ(result->FramesGet().size(), 10u);
  EXPECT_FALSE(CountedInstance::IsAlive(old, old_id));
  EXPECT_NE(Pages().front().find("INT64[0], INT64[10]"), std::string::npos);
  EXPECT_EQ(log.texts(kWarning), std::vector<std::string>{"Capture " + capture->getRemoteId().toString() + " on " +
                                                          Server()->getClient().host() +
                                                          " holds 10 frames, fewer than the 30 fetched: its result "
                                                          "was cleared, fetching its frames from 0"});
}

TEST_F(CaptureTest, ClearsGoToTheServerFirstAndAStartClearsBeforeStarting) {
  count_ = served_ = 3;
  CaptureRawPacket* capture = Port()->RxCaptureBasicAdd();
  CaptureResultSnapshot* result = capture->ResultGet();

  Fail("Capture.Clear");
  EXPECT_THROW(result->Clear(), ConfigError);
  EXPECT_EQ(result->FramesGet().size(), 3u) << "a refused clear keeps the frames";
  EXPECT_THROW(capture->Start(), ConfigError);
  EXPECT_TRUE(Arguments("Capture.Start").empty());

  Handle("Capture.Clear", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
  Mark();
  capture->Start();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Capture.Clear", "Capture.Start"}));
  EXPECT_TRUE(result->FramesGet().empty());
  EXPECT_THROW(result->PacketCountGet(), PrivateExceptions::CounterUnavailable);
  EXPECT_EQ(result->RefreshTimestampGet(), 5000);

  Mark();
  capture->Stop();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Capture.Stop"});
  EXPECT_EQ(capture->FileNameRemoteGet(), "Capture_" + capture->getRemoteId().toString() + ".out");

  // Removal: the result's clear, then the capture's destroy, neither awaited.
  Handle("Capture.Clear", [](const sim::Request&, sim::Reply&) {});
  Mark();
  Port()->RxCaptureBasicRemove(*capture);
  ASSERT_TRUE(Received("Capture.Destroy"));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Capture.Clear", "Capture.Destroy"}));
}

// A batch asks every result for one page from the number it holds, and
// leaves the status alone; a reply of another length changes nothing.
TEST_F(CaptureTest, ABatchAsksEachResultForOnePageWithOffsetsAndCounts) {
  Handle("Capture.GetFrames/Batch", [](const sim::Request& request, sim::Reply& reply) {
    const auto& offsets = request.arguments.elements<rpc::RecursiveAttribute>()[1].elements<int64_t>();
    std::vector<rpc::RecursiveAttribute> pages;
    for (int64_t offset : offsets) pages.push_back(FramesPage(9000 + offset, {Frame(offset), Frame(offset + 1)}));
    reply.value(rpc::makeListAttribute(std::move(pages)));
  });
  count_ = served_ = 4;
  CaptureRawPacket* first = Port()->RxCaptureBasicAdd();
  AbstractRefreshableResult::List results{first->ResultGet()};
  count_ = served_ = 0;
  CaptureRawPacket* second = Port()->RxCaptureBasicAdd();
  results.push_back(second->ResultGet());
  Mark();
  for (const auto& completion : ResultsRefreshByType(Server()->getClient(), results)) completion->Complete();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Capture.GetFrames/Batch"});
  EXPECT_EQ(OnlyArguments("Capture.GetFrames/Batch"),
            "LIST[" + rpc::describeAttribute(rpc::packRemoteIds({first->getRemoteId(), second->getRemoteId()})) +
                ", INT64[4, 0], INT64[1000, 1000]]");
  auto* held = static_cast<CaptureResultSnapshot*>(results[0]);
  EXPECT_EQ(held->FramesGet().size(), 6u);
  EXPECT_EQ(held->RefreshTimestampGet(), 9004);
  EXPECT_EQ(held->PacketCountGet(), 4) << "the status stays as the last single refresh left it";
  EXPECT_EQ(static_cast<CaptureResultSnapshot*>(results[1])->FramesGet().size(), 2u);

  // A reply with a page more or less than the results asked raises and
  // appends to none of them.
  for (const size_t pages : {size_t{1}, size_t{3}}) {
    SCOPED_TRACE(pages);
    Handle("Capture.GetFrames/Batch", [pages](const sim::Request&, sim::Reply& reply) {
      reply.value(rpc::makeListAttribute(std::vector<rpc::RecursiveAttribute>(pages, FramesPage(1, {Frame(0)}))));
    });
    const auto refused = catchAs<TechnicalError>([&] {
      for (const auto& completion : ResultsRefreshByType(Server()->getClient(), results)) completion->Complete();
    });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->getInfo(),
              "batch reply for Capture.GetFrames holds " + std::to_string(pages) + " items for 2 objects");
    EXPECT_EQ(held->FramesGet().size(), 6u);
    EXPECT_EQ(held->RefreshTimestampGet(), 9004);
    EXPECT_EQ(static_cast<CaptureResultSnapshot*>(results[1])->FramesGet().size(), 2u);
  }
}

// A save that cannot write reports it and records no name.
TEST_F(CaptureTest, ASaveThatFailsRaisesAndRecordsNoName) {
  count_ = served_ = 2;
  CaptureResultSnapshot* result = Port()->RxCaptureBasicAdd()->ResultGet();
  const std::string missing = testing::TempDir() + "no/such/dir/x.pcap";
  for (const std::string& name : {missing, std::string(), std::string("a\0b", 3)}) {
    const auto refused = catchAs<ConfigError>([&] { result->PcapSave(name); });
    ASSERT_TRUE(refused);
    // (what() ends at a NUL of the name)
    EXPECT_EQ(std::string(refused->what()), ("Invalid argument: Could not open " + name).c_str());
  }
  const auto full = catchAs<ConfigError>([&] { result->PcapNanoSave("/dev/full"); });
  ASSERT_TRUE(full);
  EXPECT_EQ(std::string(full->what()), "Invalid argument: Could not write /dev/full");
  EXPECT_EQ(result->PcapLastFileNameGet(), "");
  const std::string good = testing::TempDir() + "capture_test.pcap";
  result->PcapSave(good);
  EXPECT_EQ(result->PcapLastFileNameGet(), good);
}

// A frame a script made outlives the object it was made under: it loses its
// parent instead of reaching back into freed memory.
TEST_F(CaptureTest, AScriptsFrameOutlivesItsParent) {
  count_ = served_ = 1;
  CaptureRawPacket* capture = Port()->RxCaptureBasicAdd();
  CaptureResultSnapshot* result = capture->ResultGet();
  std::unique_ptr<CapturedFrame> frame(new CapturedFrame(result, 5, {1, 2}));
  EXPECT_EQ(frame->ParentGet(), result);
  Port()->RxCaptureBasicRemove(*capture);
  EXPECT_EQ(frame->ParentGet(), nullptr);
  EXPECT_EQ(frame->BytesGet(), "0102");
}

}  // namespace
}  // namespace API
