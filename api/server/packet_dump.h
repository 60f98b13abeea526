#ifndef TRELLIMOND_API_SERVER_PACKET_DUMP_H_
#define TRELLIMOND_API_SERVER_PACKET_DUMP_H_

// A recording of the traffic of one test interface, kept by the server and
// brought to a local file while it runs. The library configures the capture
// (a BPF filter and a snapshot length), starts and stops it, and runs a
// download thread that fetches the captured bytes part by part and appends
// them to the file unchanged, so the file (a pcap stream as the server
// writes it) grows during the capture.
//
// A dump is a child of its TrellimondInterface, created by
// TrellimondInterface::PacketDumpCreate and removed by PacketDumpDestroy;
// removal stops a running download and destroys the dump on the server.
//
// Errors of the download thread (a failed request, a part longer than asked
// for, a failed write) end the download and are raised by the next
// FileSizeGet and by Stop, which still stops everything first.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object; the
// download thread it runs shares only the download's own state with it.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class PacketDump;
class TrellimondInterface;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PacketDump, "class API::PacketDump")

namespace API {

class PacketDump : public AbstractObject,
                   public Quorvane::RPC::ClientObject<PacketDump>,
                   public proxy::Proxiable<PacketDump> {
  TRELLIMOND_OBJECT_TYPE(PacketDump)

 public:
  // Creates the dump on `interface` (its parent and client giver) with
  // "PacketDump.Create", then reads its filter and snapshot length. Throws
  // UnsupportedFeature (info "PacketDump"), sending nothing, when the server
  // lacks "PacketDump.Create"; TechnicalError when the reply carries no
  // usable id; and what the commands throw. A dump created on the server
  // before a later step failed is destroyed there again. Only
  // TrellimondInterface::PacketDumpCreate constructs dumps.
  explicit PacketDump(TrellimondInterface* interface);
  // Stops and joins a download still running (without telling the server).
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~PacketDump() noexcept override;

  // The server of the interface's physical interface (borrowed).
  TrellimondServer* ServerGet() const;

  // Opens `file_name` (binary, truncating or creating it), sends
  // "PacketDump.Start" and starts the download thread. Does nothing while a
  // download runs. Throws PrivateExceptions::InvalidArgumentException "Could
  // not open <file_name>", sending nothing, when the file cannot be opened;
  // the error of "PacketDump.Start" (the file is then empty); std::system_error
  // when the thread cannot be started (the capture is then stopped on the
  // server again). The dump stays idle after every error.
  void Start(const std::string& file_name);
  // Sends "PacketDump.Stop" without waiting, waits for the download thread
  // (at most the request in flight; an idle wait ends at once) and closes the
  // file; FileSizeGet then keeps the final count. Does nothing when no
  // download runs. Throws, after all that, the error that ended the download
  // thread, if one did (reported once).
  void Stop();

  // The cached filter and snapshot length (no request).
  std::string FilterGet() const;
  int32_t SnapshotLengthGet() const;
  // Send "PacketDump.SetFilter" and "PacketDump.SetSnapshotLength"; the cache
  // changes only when the server accepts the value. Allowed in every state.
  void FilterSet(const std::string& filter);
  void SnapshotLengthSet(int32_t length);

  // The file name of the last successful Start; empty before.
  std::string FileNameGet() const;
  // The bytes written to the file by the running download, else the final
  // count of the last one (0 before any). Throws the error that ended the
  // running download, if one did.
  int64_t FileSizeGet();

 protected:
  // Registers "SnapshotLength", "Filter", "Status", "Size" and "File".
  // Returns true.
  bool Initialize() override;
  // Stops the download, then sends "PacketDump.Destroy" without waiting.
  // Throws the download's error after that, for the holder to log. Returns
  // true.
  bool Finalize() override;

 private:
  // Stops and discards the running download; returns its error.
  std::exception_ptr StopDownload();
  void SendWithoutWaiting(bool destroy);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PACKET_DUMP_H_
