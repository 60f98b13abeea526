/*
 * Keeps a client-side copy of what a raw-packet capture recorded on the server: a status table and
 * the frames fetched so far, each frame a child object. A refresh reads the status, fetches the
 * missing frames page by page starting at the number held, and appends each page through
 * PageAppend. It then reads the status again. The batch path sends one command for many results,
 * and BatchResult::Complete applies the pages through the same PageAppend. PageCheck vets each
 * page before any of its frames is appended. The getters read only the stored status, and the
 * saves write the held frames through PcapFileWriter.
 */
#include "api/rx/capture_result_snapshot.h"

#include <algorithm>
#include <future>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "api/base/async_no_result.h"
#include "api/base/batch_refresher_registry.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/units.h"
#include "api/commands/capture.h"
#include "api/rx/capture_raw_packet.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::Capture;
using Quorvane::Communication::Capture::CaptureResult;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::RecursiveAttribute;

namespace {

constexpr uint32_t kPacketCount = 100;
constexpr uint32_t kByteCount = 110;
constexpr uint32_t kErrorCount = 120;
constexpr uint32_t kDuration = 130;
constexpr uint32_t kState = 140;

// A server copy cleared behind the client's back drops frames a script held.
constexpr int kResetLogLevel = 2;

CaptureResult DecodeFrames(const Quorvane::RPC::Client& client, const std::string& payload) {
  return CaptureResult::Decode(Quorvane::RPC::checkReplyValue(client, payload));
}

// A page must not bring more frames than asked for: the server's word alone
// must not grow the result without bound.
void PageCheck(const CaptureResult& page, int64_t asked, const Quorvane::RPC::Client& client) {
  // A page with as many frames as asked, or fewer, passes; the caller deals with a short or empty
  // page. Example: asking for 1000 and receiving 1001 throws, naming the server's host.
  if (static_cast<int64_t>(page.frames.size()) <= asked) return;
  std::ostringstream info;
  info << Quorvane::RPC::commandName<Command::GetFrames>() << " brought " << page.frames.size()
       << " frames for a page of " << asked;
  TechnicalError error(info.str());
  error.setServer(client.host());
  throw error;
}

// Codes outside 0..3 give "invalid"; the State attribute shows this text.
std::string StateName(int64_t code) {
  switch (code) {
    case 0: return "unknown";
    case 1: return "unavailable";
    case 2: return "inactive";
    case 3: return "active";
    default: return "invalid";
  }
}

}  // namespace

// The completion of one "Capture.GetFrames/Batch": every record is decoded
// and checked before the first is applied.
class CaptureResultSnapshot::BatchResult final : public AbstractAsyncResult {
 public:
  // The group is copied so that it stays listed after RefreshBatch returns. The client is held by
  // pointer and used again in Complete.
  BatchResult(AbstractRefreshableResult::List group, Quorvane::RPC::Client& client,
              Quorvane::RPC::ReplyFuture reply)
      : group_(std::move(group)), client_(&client), reply_(std::move(reply)) {}

  void Complete() override {
    // A reply without shared state raises the standard future error instead of waiting on nothing.
    if (!reply_.valid()) throw std::future_error(std::future_errc::no_state);
    const std::string payload = Quorvane::RPC::waitReply(*client_, reply_);
    const RecursiveAttribute value = Quorvane::RPC::checkReplyValue(*client_, payload);
    const auto& nodes = value.elements<RecursiveAttribute>();
    // Records pair with group_ by position, so any other count throws before anything is decoded
    // or applied.
    if (nodes.size() != group_.size()) {
      Detail::ThrowBatchCountMismatch(Quorvane::RPC::commandName<Command::GetFrames>(), nodes.size(), group_.size(),
                                      client_->host());
    }
    // The pages are collected first because an append cannot be undone if a later record fails its
    // decode or its check.
    std::vector<CaptureResult> pages;
    pages.reserve(nodes.size());
    for (const RecursiveAttribute& node : nodes) {
      pages.push_back(CaptureResult::Decode(node));
      PageCheck(pages.back(), kPageSize, *client_);
    }
    // The cast assumes the group holds only CaptureResultSnapshot objects, as RefreshBatch builds
    // it. status_ is not touched here, so the counters keep their last single refresh.
    for (size_t i = 0; i < pages.size(); ++i) static_cast<CaptureResultSnapshot*>(group_[i])->PageAppend(pages[i]);
  }

 private:
  AbstractRefreshableResult::List group_;
  Quorvane::RPC::Client* client_;
  Quorvane::RPC::ReplyFuture reply_;
};

CaptureResultSnapshot::CaptureResultSnapshot(CaptureRawPacket* capture)
    : AbstractRefreshableResult(capture, "CaptureResult"), capture_(capture) {
  // Stored on each construction and keyed by the type, so grouped refreshes of these results go
  // through RefreshBatch.
  BatchRefresherRegistry::Instance().Store(typeid(CaptureResultSnapshot), &RefreshBatch);
  RefreshImpl();
  // Refreshing the capture must not fetch frames.
  MetaChildListLeave();
}

CaptureResultSnapshot::~CaptureResultSnapshot() noexcept(false) = default;

CaptureStatusTable CaptureResultSnapshot::StatusFetch() const {
  return Quorvane::RPC::perform<Command::GetStatus>(
      capture_->getClient(), Quorvane::RPC::makeObjectArguments(capture_->getRemoteId()),
      [](const Quorvane::RPC::Client& client, const std::string& payload) {
        return CaptureStatusTable::Decode(Quorvane::RPC::checkReplyValue(client, payload));
      });
}

// Example: with 1500 frames held and a count of 3200, remaining is 1700, asked as 1000 frames from
// offset 1500, then 700 from offset 2500. With a count of 800 and 1500 held, all 1500 are released
// and 800 are fetched from offset 0.
void CaptureResultSnapshot::RefreshImpl() {
  // A status without a packet count reads as 0. If any frames are held, that falls into the reset
  // branch below and releases them all.
  const int64_t count = StatusFetch().Find(kPacketCount).value_or(0);
  // Fewer frames on the server than here: its copy was cleared and holds a
  // new capture, whose frames start at 0. The frames held go (their handles
  // raise), which a script may not expect: say so.
  if (count < static_cast<int64_t>(frames_.size())) {
    QUORVANE_LOG(kResetLogLevel) << "Capture " << capture_->getRemoteId().toString() << " on "
                                 << capture_->getClient().host() << " holds " << count << " frames, fewer than the "
                                 << frames_.size() << " fetched: its result was cleared, fetching its frames from 0";
    ReleaseChildren(frames_);
  }
  int64_t remaining = count - static_cast<int64_t>(frames_.size());
  while (remaining > 0) {
    const int64_t asked = std::min(remaining, kPageSize);
    Quorvane::RPC::Client& client = capture_->getClient();
    const CaptureResult page = Quorvane::RPC::perform<Command::GetFrames>(
        client,
        Quorvane::RPC::makeArguments(capture_->getRemoteId(), static_cast<int64_t>(frames_.size()), asked),
        &DecodeFrames);
    PageCheck(page, asked, client);
    PageAppend(page);
    // A page without frames would be asked for again and again.
    if (page.frames.empty()) break;
    // Counts the frames actually received, so a short page is followed by a request for the rest
    // from the new offset.
    remaining -= static_cast<int64_t>(page.frames.size());
  }
  // Read again after the pages so the counters describe the server at the end of the refresh. The
  // packet count can then differ from the number of frames held.
  status_ = StatusFetch();
}

// Frames are added at the end of frames_ in the page's order, each with its own copy of the
// record's bytes. Each page overwrites the refresh timestamp, so the last page applied wins, and
// an empty page still sets it.
void CaptureResultSnapshot::PageAppend(const CaptureResult& page) {
  for (const Quorvane::Communication::Capture::FrameRecord& record : page.frames) {
    CreateChild<CapturedFrame>(frames_, this, record.timestamp,
                               std::vector<uint8_t>(record.bytes.begin(), record.bytes.end()));
  }
  refresh_timestamp_ = page.refreshTimestamp;
}

void CaptureResultSnapshot::Clear() {
  // The server first: a refused clear keeps what is held here.
  Quorvane::RPC::perform<Command::Clear>(capture_->getClient(),
                                         Quorvane::RPC::makeObjectArguments(capture_->getRemoteId()),
                                         &AbstractClientObject::CheckReply);
  ReleaseChildren(frames_);
  status_.Clear();
}

int64_t CaptureResultSnapshot::PacketCountGet() const { return status_.Get(kPacketCount); }

int64_t CaptureResultSnapshot::ByteCountGet() const { return status_.Get(kByteCount); }

int64_t CaptureResultSnapshot::ErrorCountGet() const { return status_.Get(kErrorCount); }

int64_t CaptureResultSnapshot::CaptureDurationGet() const { return status_.Get(kDuration); }

std::string CaptureResultSnapshot::StateNameGet() const { return StateName(status_.Get(kState)); }

// The pointers are owned by frames_ and stay valid only until Clear, a reset refresh or Finalize
// releases the frames.
std::vector<CapturedFrame*> CaptureResultSnapshot::FramesGet() const {
  std::vector<CapturedFrame*> frames;
  frames.reserve(frames_.size());
  for (const ChildObject<CapturedFrame>& holder : frames_) frames.push_back(holder.get());
  return frames;
}

CapturedFrame* CaptureResultSnapshot::FramesGetByIndex(size_t index) const {
  if (index >= frames_.size()) throw PrivateExceptions::OutOfRange();
  return frames_[index].get();
}

void CaptureResultSnapshot::PcapSave(const std::string& fileName) { Save(fileName, PcapFileWriter::kMicroseconds); }

void CaptureResultSnapshot::PcapNanoSave(const std::string& fileName) {
  Save(fileName, PcapFileWriter::kNanoseconds);
}

// Frames are written in the order held. last_file_name_ is set only after Close returns, so a
// write or close that throws keeps the earlier name.
void CaptureResultSnapshot::Save(const std::string& file_name, PcapFileWriter::Resolution resolution) {
  PcapFileWriter writer(file_name, resolution);
  for (const ChildObject<CapturedFrame>& holder : frames_) {
    CapturedFrame* frame = holder.get();
    const std::vector<uint8_t>& bytes = frame->BufferGet();
    // Longer frames are cut by the writer; their full length is recorded,
    // which the record's 32-bit field must hold.
    const uint32_t length = bytes.size() > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes.size());
    writer.WritePacket(frame->TimestampGet(), bytes.data(), length);
  }
  writer.Close();
  last_file_name_ = file_name;
}

std::string CaptureResultSnapshot::PcapLastFileNameGet() const { return last_file_name_; }

int64_t CaptureResultSnapshot::RefreshTimestampGet() const { return refresh_timestamp_; }

// Without the batch command, each result does a full RefreshImpl (status included) before this
// returns, and an already completed result is handed back. Otherwise one request is sent on
// client, and its handling waits for BatchResult::Complete.
std::shared_ptr<AbstractAsyncResult> CaptureResultSnapshot::RefreshBatch(Quorvane::RPC::Client& client,
                                                                        const AbstractRefreshableResult::List& group) {
  if (!client.hasCommand(Quorvane::RPC::batchCommandName<Command::GetFrames>())) {
    for (AbstractRefreshableResult* object : group) object->Refresh();
    return std::make_shared<Detail::AsyncNoResult>();
  }
  // The three lists are parallel, with index i standing for group[i]: the remote id, the frames
  // already held as the offset, and kPageSize as the count. Example: results holding 0 and 2500
  // frames ask for frames 0..999 and 2500..3499.
  std::vector<Quorvane::RPC::RemoteId> ids;
  std::vector<int64_t> offsets;
  ids.reserve(group.size());
  offsets.reserve(group.size());
  for (AbstractRefreshableResult* object : group) {
    const auto* result = static_cast<const CaptureResultSnapshot*>(object);
    ids.push_back(result->capture_->getRemoteId());
    offsets.push_back(static_cast<int64_t>(result->frames_.size()));
  }
  const RecursiveAttribute arguments = Quorvane::RPC::makeListAttribute(
      {Quorvane::RPC::packRemoteIds(ids), Quorvane::RPC::makeInt64Attribute(std::move(offsets)),
       Quorvane::RPC::makeInt64Attribute(std::vector<int64_t>(group.size(), kPageSize))});
  Quorvane::RPC::ReplyFuture reply = client.call(Quorvane::RPC::batchCommandName<Command::GetFrames>(), arguments);
  return std::make_shared<BatchResult>(group, client, std::move(reply));
}

// Each attribute calls its getter when read, so it shows the last refresh and raises when no
// status is held. Duration and DataSize give the raw integers their units.
bool CaptureResultSnapshot::Initialize() {
  AttributeRegister("Active for", [this] { return Duration(CaptureDurationGet()); });
  AttributeRegister("ByteCount", [this] { return DataSize(ByteCountGet()); });
  AttributeRegister("ErrorCount", [this] { return ErrorCountGet(); });
  AttributeRegister("PacketCount", [this] { return PacketCountGet(); });
  AttributeRegister("Pcap.LastFileName", [this] { return PcapLastFileNameGet(); });
  AttributeRegister("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()); });
  AttributeRegister("State", [this] { return StateNameGet(); });
  return true;
}

bool CaptureResultSnapshot::Finalize() {
  // Not awaited: the capture is destroyed right after, and a server that
  // does not answer must not hold up the removal.
  Quorvane::RPC::destroyRemoteObject<Command::Clear>(capture_->getClient(), capture_->getRemoteId());
  // Frames are released after the clear is sent, so their handles raise from here on.
  ReleaseChildren(frames_);
  return true;
}

}  // namespace API
