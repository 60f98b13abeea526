#ifndef TRELLIMOND_API_TX_STREAM_H_
#define TRELLIMOND_API_TX_STREAM_H_

// One transmit flow on a port of a test server. The remote stream is created
// when the port adds the stream ("Stream.Create") and destroyed when the
// port releases it: its children are released first (run-time status,
// history, snapshot, timing modifier, size modifier, then the frames, each
// sending its own destroy), then "Stream.Destroy" is sent without waiting.
// Its three settings are kept client-side. A stream can be a member of
// schedule groups, which prepare, start and stop it with the other members
// on its port's server; a destroyed stream leaves every group.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/group_schedulable_object.h"
#include "api/tx/abstract_stream.h"
#include "rpc/client_object.h"

namespace API {
class AbstractModifier;
class Frame;
class MultipleBurstModifier;
class NormalDistributionTimingModifier;
class Stream;
class StreamGrowingSizeModifier;
class StreamRandomSizeModifier;
class StreamRuntimeStatus;
class TrellimondPort;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Stream, "class API::Stream")

namespace API {

// AbstractObject is the first base, so that a stream and its AbstractObject
// part share one address, as every tree object does for the binding's
// handles.
/// A stream of frames that a port transmits: how many frames, how fast, its
/// frames, at most one frame-size modifier and one timing modifier, its
/// results and its run-time status. The port owns it
/// (TrellimondPort.TxStreamAdd, TrellimondPort.TxStreamRemove); a removed
/// stream's handles raise ReferenceError.
class Stream : public AbstractObject,
               public AbstractStream,
               public GroupSchedulableObject,
               public Quorvane::RPC::ClientObject<Stream>,
               public proxy::Proxiable<Stream> {
  TRELLIMOND_OBJECT_TYPE(Stream)

 public:
  // Creates the remote stream with "Stream.Create" [port id] under `port`
  // (its parent and client giver) and takes the id of the reply; no group
  // link. Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // streams (TrellimondPort::TxStreamAdd).
  explicit Stream(TrellimondPort* port);
  // Leaves the schedule groups that hold the stream. noexcept: it overrides
  // the non-throwing destructors of the client-object interfaces.
  ~Stream() noexcept override;

  int64_t NumberOfFramesGet() const override;
  void NumberOfFramesSet(int64_t count) override;
  int64_t InterFrameGapGet() const override;
  void InterFrameGapSet(int64_t duration) override;
  int64_t InitialTimeToWaitGet() const override;
  void InitialTimeToWaitSet(int64_t duration) override;
  void ResultClear() override;
  StreamResultSnapshot* ResultGet() override;
  StreamResultHistory* ResultHistoryGet() override;

  /// Starts the stream ("Stream.Start"); the server clears the stream's and
  /// its frames' counters. The results kept here change at their next
  /// refresh only.
  ///
  /// :raises ConfigError: the server refused.
  void Start();
  /// Stops the stream ("Stream.Stop").
  ///
  /// :raises ConfigError: the server refused.
  void Stop();

  /// A new frame at the end of the stream's frames ("Frame.Create", then the
  /// frame's switches are read where the server offers that).
  ///
  /// :return: the frame
  /// :rtype: Frame
  /// :raises ConfigError: the server refused; no frame is added.
  Frame* FrameAdd();
  /// The stream's frames in the order they were added: a new list of
  /// borrowed frames. Sends nothing.
  ///
  /// :return: the frames
  /// :rtype: FrameList
  std::vector<Frame*> FrameGet() const;
  /// Destroys `frame` when it is one of the stream's frames (the server's
  /// frame is destroyed too, and the frame's handles raise ReferenceError);
  /// the others keep their order. Another stream's frame, or one destroyed
  /// before, is ignored.
  ///
  /// :param frame: the frame to destroy
  void FrameDestroy(Frame& frame);

  /// A new frame-size modifier that gives every frame of the stream random
  /// sizes; it replaces the stream's size modifier of either kind. It pushes
  /// its defaults into the stream's frames at once.
  ///
  /// :return: the modifier
  /// :rtype: StreamRandomSizeModifier
  /// :raises ConfigError: a check or the server refused; the size modifier
  ///     kept before stays.
  StreamRandomSizeModifier* RandomSizeModifierAdd();
  /// A new frame-size modifier that gives every frame of the stream growing
  /// sizes, as RandomSizeModifierAdd.
  ///
  /// :return: the modifier
  /// :rtype: StreamGrowingSizeModifier
  /// :raises ConfigError: a check or the server refused; the size modifier
  ///     kept before stays.
  StreamGrowingSizeModifier* GrowingSizeModifierAdd();
  /// A new timing modifier that sends the frames in bursts; it sends its
  /// defaults at once and replaces the stream's timing modifier of either
  /// kind.
  ///
  /// :return: the modifier
  /// :rtype: MultipleBurstModifier
  /// :raises ConfigError: the server refused; the timing modifier kept
  ///     before stays.
  MultipleBurstModifier* MultipleBurstModifierAdd();
  /// A new timing modifier with normally distributed gaps, as
  /// MultipleBurstModifierAdd.
  ///
  /// :return: the modifier
  /// :rtype: NormalDistributionTimingModifier
  /// :raises ConfigError: the server refused; the timing modifier kept
  ///     before stays.
  NormalDistributionTimingModifier* NormalDistributionTimingModifierAdd();
  /// The stream's frame-size modifier as an AbstractModifier, or None.
  ///
  /// :return: the modifier or None
  /// :rtype: AbstractModifier
  AbstractModifier* ModifierFrameGet() const;
  /// Removes the stream's frame-size modifier; nothing happens without one.
  /// Sends nothing: no command undoes it, and the frames keep their own size
  /// modifiers.
  void ModifierFrameDestroy();
  /// The stream's timing modifier as an AbstractModifier.
  ///
  /// :return: the modifier
  /// :rtype: AbstractModifier
  /// :raises RuntimeError: the stream has none ("API::ChildObject<class
  ///     API::AbstractModifier> *: value not set.").
  AbstractModifier* ModifierTimingGet() const;
  /// Removes the stream's timing modifier; nothing happens without one.
  /// Sends nothing: no command undoes it, so the server keeps applying it.
  void ModifierTimingDestroy();

  /// The stream's run-time status, created and fetched on the first call
  /// ("Stream.GetRuntimeStatus"); later calls return the same object, which
  /// changes when refreshed.
  ///
  /// :return: the status
  /// :rtype: StreamRuntimeStatus
  StreamRuntimeStatus* StatusGet();

  /// The port on which the stream was created.
  ///
  /// :return: the port
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const;

 protected:
  // Registers "NumberOfFrames", "InterPacketGap" and "InitialTimeToWait".
  // Returns true.
  bool Initialize() override;
  // Releases the children in order, then sends "Stream.Destroy" [id]
  // without waiting; no error of it reaches the caller. Returns true.
  bool Finalize() override;

  // The server of the stream's port.
  TrellimondServer* ScheduleGroupServerGet() override;

 private:
  struct Impl;
  TrellimondPort* port_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_H_
