/*
 * Drives a PacketDump against a server built from the model, checking both the requests the dump
 * sends and the pcap file its download thread writes. Each test makes a dump on the fixture's
 * interface and starts it on a temporary file. Advance moves the model's clock so the capture
 * grows, and the test compares the local file with the bytes the model serves for that dump. The
 * request log of `stand_in_` shows what was sent: Create, the filter and snapshot-length reads,
 * Start, the DownloadPart polls by offset, Stop and Destroy. The fixture removes the server before
 * the file, so any running download has ended when the file is deleted.
 */
#include "api/server/packet_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/server/packet_dump_download.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server.h"
#include "sim/server_model.h"
#include "tests/support/catch.h"
#include "tests/support/held_replies.h"
#include "tests/support/model_connection.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::IdText;
using testing_support::WaitUntil;
using Clock = std::chrono::steady_clock;

// Nanoseconds per second, for Advance, which moves the model's clock by a nanosecond count.
constexpr int64_t kSecond = 1000000000;
// Text every DownloadPart request must contain as its length argument; the second closing bracket
// ends the request's argument list, so the length is its last argument, as in the
// SetSnapshotLength check below.
constexpr char kPartArgument[] = "INT32[1048576]]";

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string, so a
// comparison with served data fails rather than throws.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& name) { return std::ifstream(name).good(); }

// A server built from the model's default layout (trunk-1 with four test
// interfaces, nontrunk-1, usb-1), with the error table installed.
class PacketDumpTest : public testing_support::ModelServerFixture {
 protected:
  // The steady clock's tick count in the name keeps each test's file apart from files other tests
  // left in the same temporary directory.
  PacketDumpTest()
      : file_(testing::TempDir() + "packet_dump_test_" + std::to_string(Clock::now().time_since_epoch().count()) +
              ".pcap") {}
  ~PacketDumpTest() noexcept override {
    // The server goes first: its destruction stops running downloads and closes their files, as
    // the last test shows, so the removal below deletes a closed file.
    server_.reset();
    std::remove(file_.c_str());
  }

  PacketDump* NewDump() { return Interface()->PacketDumpCreate(); }

  // The offsets of the "PacketDump.DownloadPart" requests so far.
  std::vector<int64_t> PartOffsets() const {
    std::vector<int64_t> offsets;
    // Each DownloadPart request carries the dump id, the offset and the length, so element 1 is
    // the offset; offsets come in the order the requests were logged.
    for (const sim::Request& request : stand_in_.requestsFor("PacketDump.DownloadPart")) {
      offsets.push_back(testing_support::int64Of(testing_support::listOf(request.arguments).at(1)));
    }
    return offsets;
  }
  size_t PartRequestsAt(int64_t offset) const {
    size_t count = 0;
    // Counts repeated polls at one offset, such as the idle re-asks at the end of the file.
    for (int64_t at : PartOffsets()) count += at == offset ? 1 : 0;
    return count;
  }
  // Both helpers look up the model's record by the dump's remote id, so the dump must still exist
  // on the model.
  std::string Served(const PacketDump& dump) const { return model_.packetDump(dump.getRemoteId())->data(); }
  bool Running(const PacketDump& dump) const { return model_.packetDump(dump.getRemoteId())->running(); }
  // Waits until the download holds everything the model has captured.
  bool CaughtUp(PacketDump& dump) {
    // The served size is read once, so bytes captured after this call are not waited for; the
    // result is false if WaitUntil gives up before the size is reached.
    const int64_t size = static_cast<int64_t>(Served(dump).size());
    return WaitUntil([&] { return dump.FileSizeGet() == size; });
  }
  void Advance(int64_t ns) { model_.advance(std::chrono::nanoseconds(ns)); }

  const std::string file_;
};

TEST_F(PacketDumpTest, CreationSendsTheInterfaceIdAndCachesFilterAndSnapshotLength) {
  PacketDump* dump = NewDump();
  const auto created = stand_in_.requestsFor("PacketDump.Create");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].argumentsText, "LIST[" + IdText(Interface()->getRemoteId()) + "]");
  // The model now holds exactly this dump, so the id the client keeps is the id the server made.
  EXPECT_EQ(model_.packetDumpIds(), std::vector<Quorvane::RPC::RemoteId>{dump->getRemoteId()});

  EXPECT_EQ(dump->MetaNameGet(), "PacketDump");
  EXPECT_EQ(dump->MetaParentGet(), Interface());
  EXPECT_EQ(dump->ServerGet(), server_.get());
  EXPECT_EQ(dump->FilterGet(), "");
  // These values come from the reads made at creation, before any setter call.
  EXPECT_EQ(dump->SnapshotLengthGet(), 65535);
  EXPECT_EQ(dump->FileNameGet(), "");
  EXPECT_EQ(dump->FileSizeGet(), 0);
  const std::string description = dump->DescriptionGet();
  for (const char* line : {"SnapshotLength: 65535\n", "Status: Inactive\n", "Size: 0 B\n"}) {
    EXPECT_NE(description.find(line), std::string::npos) << line << " in\n" << description;
  }
}

TEST_F(PacketDumpTest, SettersCacheOnlyWhatTheServerAccepted) {
  PacketDump* dump = NewDump();
  // Each setter sends its command first and updates the cached value only after a reply without
  // error.
  dump->FilterSet("udp port 53");
  dump->SnapshotLengthSet(128);
  EXPECT_EQ(dump->FilterGet(), "udp port 53");
  EXPECT_EQ(dump->SnapshotLengthGet(), 128);
  EXPECT_EQ(model_.packetDump(dump->getRemoteId())->filter(), "udp port 53");
  EXPECT_EQ(stand_in_.requestsFor("PacketDump.SetSnapshotLength").at(0).argumentsText,
            "LIST[" + IdText(dump->getRemoteId()) + ", INT32[128]]");

  // Refused values raise ConfigError and leave the earlier cached values untouched, as checked
  // next.
  EXPECT_TRUE(catchAs<ConfigError>([&] { dump->FilterSet("(udp"); }));
  EXPECT_TRUE(catchAs<ConfigError>([&] { dump->SnapshotLengthSet(0); }));
  EXPECT_EQ(dump->FilterGet(), "udp port 53");
  EXPECT_EQ(dump->SnapshotLengthGet(), 128);
}

TEST_F(PacketDumpTest, ServerWithoutTheCommandRefusesWithUnsupportedFeature) {
  std::vector<std::string> commands;
  for (const std::string& name : model_.commandNames()) {
    if (name != "PacketDump.Create") commands.push_back(name);
  }
  // Removing only PacketDump.Create from the advertised commands makes the client refuse before
  // sending anything.
  stand_in_.setCommands(commands);
  const size_t children = Interface()->MetaChildrenGet().size();

  const auto error = catchAs<UnsupportedFeature>([&] { Interface()->PacketDumpCreate(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "PacketDump");
  EXPECT_TRUE(stand_in_.requestsFor("PacketDump.Create").empty());
  // A failed creation adds no child object.
  EXPECT_EQ(Interface()->MetaChildrenGet().size(), children);
}

TEST_F(PacketDumpTest, ReplyWithoutAUsableIdFailsTheCreation) {
  // An INT32 reply with no values carries no id the client can use.
  stand_in_.answer("PacketDump.Create", Quorvane::RPC::makeIntAttribute({}));
  const auto error = catchAs<TechnicalError>([&] { Interface()->PacketDumpCreate(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "PacketDump.Create: reply without a usable remote id");
  // Creation stops at the bad reply, so no settings are read.
  EXPECT_TRUE(stand_in_.requestsFor("PacketDump.GetFilter").empty());
}

TEST_F(PacketDumpTest, DumpWhoseSettingsCannotBeReadIsDestroyedOnTheServer) {
  for (const char* failing : {"PacketDump.GetFilter", "PacketDump.GetSnapshotLength"}) {
    SCOPED_TRACE(failing);
    // Each case starts with an empty log so the Destroy and GetFilter lookups below see only this
    // case's requests.
    stand_in_.clearRequests();
    stand_in_.handle(failing, [](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "ConfigError", "InvalidConfig"}, "unreadable");
    });
    EXPECT_TRUE(catchAs<ConfigError>([&] { Interface()->PacketDumpCreate(); }));
    ASSERT_TRUE(Received("PacketDump.Destroy"));
    // The id that the dump's own commands carried.
    EXPECT_EQ(stand_in_.requestsFor("PacketDump.Destroy").at(0).argumentsText,
              stand_in_.requestsFor("PacketDump.GetFilter").at(0).argumentsText);
    EXPECT_TRUE(WaitUntil([&] { return model_.packetDumpIds().empty(); }));
    EXPECT_TRUE(Interface()->MetaChildrenGet().empty());
    model_.attach(stand_in_);  // the model answers the command again
  }
}

TEST_F(PacketDumpTest, LocalFileEqualsTheServedBytesAcrossPartsAndAsTheCaptureGrows) {
  PacketDump* dump = NewDump();
  dump->Start(file_);
  EXPECT_EQ(dump->FileNameGet(), file_);
  EXPECT_NE(dump->DescriptionGet().find("Status: Active\n"), std::string::npos);

  // 30 s of the default flow are about 1.7 MB: more than one part.
  Advance(30 * kSecond);
  // The capture must exceed one part, so the download needs at least two DownloadPart requests.
  ASSERT_GT(Served(*dump).size(), static_cast<size_t>(PacketDumpDownload::kPartSize));
  ASSERT_TRUE(CaughtUp(*dump));
  // An empty part at the end flushes the file before the idle wait: once the
  // thread has asked at the end twice, a reader sees everything.
  const int64_t end = static_cast<int64_t>(Served(*dump).size());
  ASSERT_TRUE(WaitUntil([&] { return PartRequestsAt(end) >= 2; }));
  EXPECT_EQ(ReadFile(file_), Served(*dump));

  Advance(5 * kSecond);
  ASSERT_TRUE(CaughtUp(*dump));
  dump->Stop();
  EXPECT_EQ(ReadFile(file_), Served(*dump));
  EXPECT_EQ(dump->FileSizeGet(), static_cast<int64_t>(Served(*dump).size()));
  EXPECT_NE(dump->DescriptionGet().find("Status: Inactive\n"), std::string::npos);

  const std::vector<int64_t> offsets = PartOffsets();
  EXPECT_EQ(offsets.front(), 0);
  // Offsets never go backwards: each part continues where the last one ended, and re-asks at the
  // end repeat the same offset.
  EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
  for (const sim::Request& request : stand_in_.requestsFor("PacketDump.DownloadPart")) {
    EXPECT_NE(request.argumentsText.find(kPartArgument), std::string::npos) << request.argumentsText;
  }
}

TEST_F(PacketDumpTest, StopEndsTheIdleWaitAtOnceAndStopsTheCapture) {
  PacketDump* dump = NewDump();
  dump->Start(file_);
  // The global header, then an empty part: the thread waits a second.
  ASSERT_TRUE(WaitUntil([&] { return PartRequestsAt(24) == 1; }));
  // Within 300 ms no second poll at offset 24 may come, since the idle wait lasts a second.
  EXPECT_FALSE(WaitUntil([&] { return PartRequestsAt(24) > 1; }, std::chrono::milliseconds(300)))
      << "an idle capture is asked once a second";

  const Clock::time_point before = Clock::now();
  dump->Stop();
  // Returning well inside the one-second idle wait shows that Stop wakes the waiting thread.
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(dump->FileSizeGet(), 24);
  EXPECT_EQ(dump->FileSizeGet(), 24);
  ASSERT_TRUE(Received("PacketDump.Stop"));
  // The model applies Stop apart from the client's return, so its effect is waited for.
  EXPECT_TRUE(WaitUntil([&] { return !Running(*dump); }));

  stand_in_.clearRequests();
  dump->Stop();
  // With the log cleared, any request within 200 ms could only come from the second Stop or from a
  // thread still running.
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(200)))
      << "neither a second Stop nor the ended thread sends anything";
}

TEST_F(PacketDumpTest, StopEndsAWaitForAPartThatNeverComes) {
  testing_support::HeldReplies silent;
  // DownloadPart replies are held and never released, so the thread blocks in its first request.
  silent.Hold(stand_in_, "PacketDump.DownloadPart");
  PacketDump* dump = NewDump();
  dump->Start(file_);
  ASSERT_TRUE(silent.WaitFor(1));

  const Clock::time_point before = Clock::now();
  EXPECT_NO_THROW(dump->Stop()) << "a stopped wait is no failure";
  EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
  // The header part never arrived, so nothing was written.
  EXPECT_EQ(dump->FileSizeGet(), 0);
  ASSERT_TRUE(Received("PacketDump.Stop"));
}

TEST_F(PacketDumpTest, SecondStartIsIgnoredAndARestartTruncatesTheFile) {
  PacketDump* dump = NewDump();
  dump->Stop();
  EXPECT_TRUE(stand_in_.requestsFor("PacketDump.Stop").empty()) << "Stop without Start sends nothing";

  dump->Start(file_);
  const std::string other = file_ + ".other";
  // A Start while running keeps the first file name and opens nothing, so the other path is never
  // created.
  dump->Start(other);
  EXPECT_EQ(dump->FileNameGet(), file_);
  EXPECT_FALSE(FileExists(other));
  EXPECT_EQ(stand_in_.requestsFor("PacketDump.Start").size(), 1u);

  Advance(2 * kSecond);
  ASSERT_TRUE(CaughtUp(*dump));
  dump->Stop();
  const int64_t first = dump->FileSizeGet();
  // More than the 24 header bytes, so a later size of 24 can only come from a truncated file.
  ASSERT_GT(first, 24);

  ASSERT_TRUE(Received("PacketDump.Stop"));
  // The model has ended the first capture before the second Start is sent.
  ASSERT_TRUE(WaitUntil([&] { return !Running(*dump); }));
  stand_in_.clearRequests();
  dump->Start(file_);
  ASSERT_TRUE(CaughtUp(*dump));
  dump->Stop();
  // The restarted download asks from offset 0 again.
  EXPECT_EQ(PartOffsets().front(), 0);
  EXPECT_EQ(ReadFile(file_), Served(*dump));
  // With no Advance after the restart the model serves only the header, so a file of 24 bytes
  // shows the longer earlier content was cut away.
  EXPECT_EQ(dump->FileSizeGet(), 24);
}

TEST_F(PacketDumpTest, StartThatCannotOpenTheFileSendsNothing) {
  PacketDump* dump = NewDump();
  const std::string path = testing::TempDir() + "no-such-directory/dump.pcap";
  // The file is opened before any request, so a bad path raises here with nothing sent.
  const auto error = catchAs<PrivateExceptions::InvalidArgumentException>([&] { dump->Start(path); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "Could not open " + path);
  EXPECT_TRUE(stand_in_.requestsFor("PacketDump.Start").empty());
  EXPECT_NE(dump->DescriptionGet().find("Status: Inactive\n"), std::string::npos);
}

TEST_F(PacketDumpTest, RefusedRemoteStartLeavesAnEmptyFileAndAnIdleDump) {
  stand_in_.handle("PacketDump.Start", [](const sim::Request&, sim::Reply& reply) {
    reply.error({"DomainError", "InProgressError"}, "busy");
  });
  PacketDump* dump = NewDump();
  EXPECT_TRUE(catchAs<InProgressError>([&] { dump->Start(file_); }));
  // The local file is opened and truncated before the remote Start, so it remains, empty, after
  // the refusal; the dump's file name is set only once Start succeeds.
  EXPECT_TRUE(FileExists(file_));
  EXPECT_EQ(ReadFile(file_), "");
  EXPECT_EQ(dump->FileNameGet(), "");
  EXPECT_TRUE(stand_in_.requestsFor("PacketDump.DownloadPart").empty());
}

TEST_F(PacketDumpTest, ThreadThatCannotStartLeavesNoCaptureRunning) {
  PacketDump* dump = NewDump();
  // Installs a launcher that throws as thread creation does when resources run out;
  // SetThreadLauncher returns the launcher it replaced.
  const auto previous = PacketDumpDownload::SetThreadLauncher([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  const auto error = catchAs<std::system_error>([&] { dump->Start(file_); });
  // Restored before the first ASSERT, whose early return would otherwise leave the failing
  // launcher in place for later tests.
  PacketDumpDownload::SetThreadLauncher(previous);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), std::errc::resource_unavailable_try_again);
  EXPECT_EQ(dump->FileNameGet(), "");
  // The remote capture had already started, so Start undoes it with a remote Stop before raising.
  ASSERT_TRUE(Received("PacketDump.Stop"));
  EXPECT_TRUE(WaitUntil([&] { return !Running(*dump); }));
}

// Ends the download with each kind of error; Stop still stops everything and
// then raises it.
TEST_F(PacketDumpTest, FailedPartEndsTheDownloadAndStopReportsIt) {
  // Each case gives a handler for DownloadPart replies and a check for the error it must produce.
  struct Case {
    const char* name;
    std::function<void(const sim::Request&, sim::Reply&)> answer;
    std::function<void(const std::exception_ptr&)> check;
  };
  const Case cases[] = {
      {"remote error",
       [](const sim::Request&, sim::Reply& reply) { reply.error({"DomainError", "ConfigError", "InvalidConfig"}, "gone"); },
       [](const std::exception_ptr& error) { EXPECT_THROW(std::rethrow_exception(error), ConfigError); }},
      {"part longer than asked",
       [](const sim::Request&, sim::Reply& reply) {
         // One byte more than kPartSize, the length every request asks for.
         reply.value(Quorvane::RPC::makeStringAttribute({std::string(PacketDumpDownload::kPartSize + 1, 'x')}));
       },
       [](const std::exception_ptr& error) { EXPECT_THROW(std::rethrow_exception(error), TechnicalError); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_in_.handle("PacketDump.DownloadPart", c.answer);
    PacketDump* dump = NewDump();
    dump->Start(file_);
    // FileSizeGet raises the error as soon as the thread has kept it.
    std::exception_ptr raised;
    EXPECT_TRUE(WaitUntil([&] {
      try {
        dump->FileSizeGet();
      } catch (...) {
        raised = std::current_exception();
      }
      return raised != nullptr;
    }));
    c.check(raised);
    // Only the failing first part was asked for: the thread ended instead of retrying.
    EXPECT_EQ(PartOffsets().size(), 1u) << "the thread asks no further";

    std::exception_ptr stopped;
    try {
      dump->Stop();
    } catch (...) {
      stopped = std::current_exception();
    }
    ASSERT_TRUE(stopped);
    c.check(stopped);
    // The first Stop reported the kept error; a second one has nothing left to raise.
    EXPECT_NO_THROW(dump->Stop()) << "reported once";
    // The failing part was the first, at offset 0, so the file stayed empty.
    EXPECT_EQ(dump->FileSizeGet(), 0);
    EXPECT_EQ(ReadFile(file_), "");
    EXPECT_TRUE(Received("PacketDump.Stop"));
    // Destroying the dump and clearing the log keeps the next case's PartOffsets count to its own
    // requests.
    Interface()->PacketDumpDestroy(*dump);
    stand_in_.clearRequests();
  }
}

TEST_F(PacketDumpTest, FailedWriteEndsTheDownloadAndStopReportsIt) {
  const std::string full = "/dev/full";
  // The test needs a device on which every write fails for lack of space.
  if (!FileExists(full)) GTEST_SKIP() << "needs " << full;
  PacketDump* dump = NewDump();
  dump->Start(full);
  Advance(10 * kSecond);
  // The header fits the stream's buffer; the flush after the first empty
  // part, or a part larger than the buffer, fails.
  EXPECT_TRUE(WaitUntil([&] {
    try {
      dump->FileSizeGet();
      return false;
    } catch (const TechnicalError&) {
      return true;
    }
  }));
  const size_t parts = PartOffsets().size();
  // Stop raises the kept write error, naming the path.
  const auto error = catchAs<TechnicalError>([&] { dump->Stop(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "Could not write " + full);
  // No part is requested after the failure: the thread has ended.
  EXPECT_EQ(PartOffsets().size(), parts);
  EXPECT_LT(dump->FileSizeGet(), static_cast<int64_t>(Served(*dump).size()));
}

TEST_F(PacketDumpTest, DestroyingADownloadingDumpStopsItBeforeTheRemoteDestroy) {
  PacketDump* dump = NewDump();
  dump->Start(file_);
  ASSERT_TRUE(WaitUntil([&] { return PartRequestsAt(24) == 1; }));

  const Clock::time_point before = Clock::now();
  // Destroy must end the one-second idle wait at once, which the 500 ms bound checks.
  Interface()->PacketDumpDestroy(*dump);
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(Interface()->MetaChildrenGet().size(), 0u);
  ASSERT_TRUE(Received("PacketDump.Destroy"));

  std::vector<std::string> order;
  for (const sim::Request& request : stand_in_.requests()) {
    // Keeps only PacketDump commands; rfind at position 0 tests whether the command starts with
    // the prefix.
    if (request.command.rfind("PacketDump.", 0) == 0) order.push_back(request.command);
  }
  // The last two commands must be Stop then Destroy: the capture is stopped before the dump is
  // removed remotely.
  const std::vector<std::string> tail(order.end() - 2, order.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"PacketDump.Stop", "PacketDump.Destroy"}));
  EXPECT_TRUE(WaitUntil([&] { return model_.packetDumpIds().empty(); }));
  // The file keeps the 24 header bytes the thread wrote before the destroy.
  EXPECT_EQ(ReadFile(file_).size(), 24u);
}

// The remote removals travel over a connection that closes right after; only
// the local part is checked here: the thread has been joined and the file
// closed complete, without waiting out the idle poll.
TEST_F(PacketDumpTest, DestroyingTheServerStopsARunningDownload) {
  PacketDump* dump = NewDump();
  dump->Start(file_);
  ASSERT_TRUE(WaitUntil([&] { return PartRequestsAt(24) == 1; }));
  const Clock::time_point before = Clock::now();
  // Resetting the server destroys the dump and joins its thread within the bound.
  server_.reset();
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(ReadFile(file_).size(), 24u);
}

}  // namespace
}  // namespace API
