#ifndef TRELLIMOND_API_SERVER_PACKET_DUMP_H_
#define TRELLIMOND_API_SERVER_PACKET_DUMP_H_

// A recording of the traffic of one test interface (see the class comment).
// The library runs a download thread that fetches the captured bytes part by
// part and appends them to the file unchanged.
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

/// A recording of the traffic of one test interface, kept by the server and
/// brought to a local file while it runs: the file (a pcap stream, as the
/// server writes it) grows during the capture. The library configures the
/// capture (a BPF filter and a snapshot length), starts and stops it.
/// Created by TrellimondInterface.PacketDumpCreate() (or the server's), owned
/// by its test interface and destroyed by PacketDumpDestroy(), which stops
/// a running download and destroys the dump on the server.
///
/// An error of the download (a failed request, a part longer than asked
/// for, a file that cannot be written) ends it; FileSizeGet() and Stop()
/// raise it.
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

  /// The server that holds the dump. Sends nothing.
  ///
  /// :return: the server (borrowed: owned by the root)
  /// :rtype: TrellimondServer
  TrellimondServer* ServerGet() const;

  /// Starts the capture into a local file: opens the file (creating it, or
  /// emptying it), sends "PacketDump.Start" and starts the download, which
  /// appends the captured bytes to the file as they come. Does nothing while
  /// a download runs. After an error the dump stays stopped.
  ///
  /// :param file_name: the path of the local file
  /// :raises ConfigError: "Invalid argument: Could not open <file_name>",
  ///     sending nothing, when the file cannot be opened; or when the server
  ///     refuses to start (the file is then empty)
  /// :raises RuntimeError: when the download thread cannot be started (the
  ///     capture is then stopped on the server again; std::system_error in
  ///     C++)
  void Start(const std::string& file_name);
  /// Stops the capture: sends "PacketDump.Stop" without waiting, waits for
  /// the download to end (at most the request in flight) and closes the
  /// file, whose size FileSizeGet() then keeps. Does nothing when no
  /// download runs.
  ///
  /// :raises TrellimondAPIException: after all that, the error that ended
  ///     the download, if one did (raised once): TechnicalError for a file
  ///     that could not be written, or the error of the failed request
  void Stop();

  /// The capture filter, as last read from or accepted by the server. Sends
  /// nothing.
  ///
  /// :return: the filter, in BPF syntax (empty for no filter)
  /// :rtype: str
  std::string FilterGet() const;
  /// The snapshot length, as last read from or accepted by the server.
  /// Sends nothing.
  ///
  /// :return: the most bytes kept of each frame
  /// :rtype: int
  int32_t SnapshotLengthGet() const;
  /// Sets the capture filter ("PacketDump.SetFilter"), in any state. The
  /// kept filter changes only when the server accepts it.
  ///
  /// :param filter: the filter, in BPF syntax, such as "tcp port 80"
  /// :raises ConfigError: (or another API exception) when the server
  ///     refuses the filter
  void FilterSet(const std::string& filter);
  /// Sets the snapshot length ("PacketDump.SetSnapshotLength"), in any
  /// state. The kept length changes only when the server accepts it.
  ///
  /// :param length: the most bytes to keep of each frame
  /// :raises ConfigError: when the server refuses the length
  void SnapshotLengthSet(int32_t length);

  /// The file of the last successful Start(). Sends nothing.
  ///
  /// :return: the file name as Start() was given it; empty before
  /// :rtype: str
  std::string FileNameGet() const;
  /// The size of the file so far. Sends nothing.
  ///
  /// :return: the bytes written by the running download, else the final
  ///     size of the last one (0 before any)
  /// :rtype: int
  /// :raises TrellimondAPIException: the error that ended the running
  ///     download, if one did, until Stop()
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
