#include "api/server/packet_dump.h"

#include <utility>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/units.h"
#include "api/commands/packet_dump.h"
#include "api/server/create_remote_object.h"
#include "api/server/packet_dump_download.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_interface.h"

namespace API {

namespace Command = Quorvane::Communication::PacketDump;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

namespace {

// Steps 2 and 3 of the construction, run while the client-object base is
// built: the dump's id on the server.
Quorvane::RPC::RemoteId CreateRemoteDump(const TrellimondInterface& interface) {
  if (!interface.getClient().hasCommand(Quorvane::RPC::commandName<Command::Create>())) {
    throw UnsupportedFeature("PacketDump");
  }
  return CreateRemoteObject<Command::Create>(interface);
}

}  // namespace

struct PacketDump::Impl {
  TrellimondInterface* interface;
  int64_t last_file_size = 0;  // while running: the count last read; after Stop: the final one
  std::string filter;
  int32_t snapshot_length = 0;
  std::string file_name;
  // Present exactly while a download runs. Declared last: it is destroyed
  // first, so its thread never outlives the rest of the record.
  std::unique_ptr<PacketDumpDownload> download;
};

PacketDump::PacketDump(TrellimondInterface* interface)
    : AbstractObject(interface, "PacketDump"), ClientObject(*interface, CreateRemoteDump(*interface)) {
  try {
    std::string filter =
        perform<Command::GetFilter>(getClient(), makeObjectArguments(getRemoteId()), &CheckReplyString);
    const int32_t snapshot_length =
        perform<Command::GetSnapshotLength>(getClient(), makeObjectArguments(getRemoteId()), &CheckReplyInt);
    impl_.reset(new Impl{interface, 0, std::move(filter), snapshot_length, std::string(), nullptr});
  } catch (...) {
    // The dump exists on the server by now: a failed construction must not
    // leave it behind.
    SendWithoutWaiting(true);
    throw;
  }
}

PacketDump::~PacketDump() noexcept = default;

TrellimondServer* PacketDump::ServerGet() const {
  return impl_->interface->GetPhysicalInterface()->GetTrellimondServer();
}

void PacketDump::Start(const std::string& file_name) {
  if (impl_->download) return;
  auto download = std::make_unique<PacketDumpDownload>(getClient(), getRemoteId());
  if (!download->Open(file_name)) {
    throw PrivateExceptions::InvalidArgumentException("Could not open " + file_name);
  }
  perform<Command::Start>(getClient(), makeObjectArguments(getRemoteId()), &CheckReply);
  try {
    download->Launch();
  } catch (...) {
    // Without a thread nobody fetches what the server captures: the capture
    // that "PacketDump.Start" began must not run on.
    SendWithoutWaiting(false);
    throw;
  }
  impl_->download = std::move(download);
  impl_->file_name = file_name;
}

void PacketDump::Stop() {
  if (std::exception_ptr error = StopDownload()) std::rethrow_exception(error);
}

std::exception_ptr PacketDump::StopDownload() {
  if (!impl_ || !impl_->download) return nullptr;
  PacketDumpDownload& download = *impl_->download;
  if (download.RequestStop()) SendWithoutWaiting(false);
  download.Finish();
  impl_->last_file_size = download.Downloaded();
  std::exception_ptr error = download.Error();
  impl_->download.reset();
  return error;
}

void PacketDump::SendWithoutWaiting(bool destroy) {
  // The reply is neither awaited nor examined, and the connection's
  // translator is not involved, so the download thread may use the client
  // at the same time.
  if (destroy) {
    Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  } else {
    Quorvane::RPC::destroyRemoteObject<Command::Stop>(getClient(), getRemoteId());
  }
}

std::string PacketDump::FilterGet() const { return impl_->filter; }

int32_t PacketDump::SnapshotLengthGet() const { return impl_->snapshot_length; }

void PacketDump::FilterSet(const std::string& filter) {
  perform<Command::SetFilter>(getClient(), MakeArguments<std::string>(getRemoteId(), filter), &CheckReply);
  impl_->filter = filter;
}

void PacketDump::SnapshotLengthSet(int32_t length) {
  perform<Command::SetSnapshotLength>(getClient(), MakeArguments<int>(getRemoteId(), length), &CheckReply);
  impl_->snapshot_length = length;
}

std::string PacketDump::FileNameGet() const { return impl_->file_name; }

int64_t PacketDump::FileSizeGet() {
  if (impl_->download) {
    if (std::exception_ptr error = impl_->download->Error()) std::rethrow_exception(error);
    impl_->last_file_size = impl_->download->Downloaded();
  }
  return impl_->last_file_size;
}

bool PacketDump::Initialize() {
  AttributeRegister("SnapshotLength", &PacketDump::SnapshotLengthGet);
  AttributeRegister("Filter", &PacketDump::FilterGet);
  AttributeRegister("Status", [this] { return std::string(impl_->download ? "Active" : "Inactive"); });
  AttributeRegister("Size", [this] { return DataSize(FileSizeGet()); });
  AttributeRegister("File", &PacketDump::FileNameGet);
  return true;
}

bool PacketDump::Finalize() {
  std::exception_ptr error = StopDownload();
  SendWithoutWaiting(true);
  if (error) std::rethrow_exception(error);
  return true;
}

}  // namespace API
