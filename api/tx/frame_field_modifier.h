#ifndef TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_H_
#define TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_H_

// Base of the field modifiers of a frame, which rewrite a field of the
// frame's bytes in every transmitted copy. Unlike the size modifiers, a
// field modifier is an object of its own on the server: created with an
// "Add" command on the frame ("FrameModifier.AddIncrementalFieldModifier",
// "FrameModifier.AddRandomFieldModifier"), configured with
// "FrameModifier.*" commands on its own RemoteId, and destroyed with
// "FrameModifier.DestroyFieldModifier" (sent without waiting) when it is
// finalised, or when its construction fails after the server created it.
// Every value is read from the server when the modifier is created and
// kept; the getters send nothing.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>
#include <utility>

#include "api/base/abstract_object.h"
#include "api/base/exception.h"
#include "api/base/type_name.h"
#include "api/server/create_remote_object.h"
#include "api/tx/frame.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {
class Frame;
class FrameFieldModifier;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameFieldModifier, "class API::FrameFieldModifier")

namespace API {

/// A field modifier of a frame (a FrameFieldModifierIncremental or a
/// FrameFieldModifierRandom): the server rewrites a field of LengthGet bytes
/// at OffsetGet in every transmitted copy of the frame. The frame owns it;
/// when the frame destroys it, the server's modifier is destroyed and the
/// handles raise ReferenceError.
class FrameFieldModifier : public AbstractObject {
 public:
  ~FrameFieldModifier() noexcept(false) override;

  /// The frame that owns the modifier.
  ///
  /// :return: the frame
  /// :rtype: Frame
  Frame* FrameGet() const;

  /// The field's offset from the start of the frame, bytes, as read or last
  /// accepted by the server. Sends nothing.
  ///
  /// :return: the offset, bytes
  /// :rtype: int
  virtual int32_t OffsetGet() const;
  /// Sets the field's offset ("FrameModifier.SetFieldModifierOffset"), kept
  /// once the server accepted it; the server takes offsets from 0 to below
  /// the port's MDL.
  ///
  /// :param offset: the offset, bytes
  /// :raises ConfigError: the server refused the value; the kept one stays.
  virtual void OffsetSet(int32_t offset);
  /// The field's length, bytes, as read or last accepted by the server.
  ///
  /// :return: the length, bytes
  /// :rtype: int
  virtual int32_t LengthGet() const;
  /// Sets the field's length ("FrameModifier.SetFieldModifierLength"), kept
  /// once the server accepted it; the server takes lengths from 1 to 7.
  ///
  /// :param length: the length, bytes
  /// :raises ConfigError: the server refused the value; the kept one stays.
  virtual void LengthSet(int32_t length);

 protected:
  // Sends `AddCommand` [frame id] when the server offers it and returns the
  // new modifier's id. Throws UnsupportedFeature "Frame Field Modifiers",
  // sending nothing, when the server lacks the command; what the command
  // throws, and TechnicalError for a reply without a usable id.
  template <class AddCommand>
  static Quorvane::RPC::RemoteId AddRemote(const Frame& frame);

  // The modifier `id` of `frame` (its parent), named `name`: takes charge of
  // the server's modifier at once (it is destroyed with this object, also
  // when a later step of the construction throws), then reads the offset
  // and the length. Throws what the reads throw.
  FrameFieldModifier(Frame* frame, std::string name, Quorvane::RPC::RemoteId id);

  // `Command` [modifier id] -> the reply's INT64 value.
  template <class Command>
  int64_t Fetch() const {
    return Quorvane::RPC::perform<Command>(remote_.getClient(),
                                           Quorvane::RPC::makeObjectArguments(remote_.getRemoteId()),
                                           &Quorvane::RPC::readInt64Reply);
  }
  // `Command` [modifier id, value] -> nothing.
  template <class Command, class Value>
  void Send(Value value) {
    Quorvane::RPC::perform<Command>(remote_.getClient(), Quorvane::RPC::makeArguments(remote_.getRemoteId(), value),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
  }

  // Destroys the server's modifier. Returns true.
  bool Finalize() override;

 private:
  // The server's modifier, destroyed ("FrameModifier.DestroyFieldModifier",
  // sent without waiting) by Destroy or, at the latest, with this object.
  class Remote : public Quorvane::RPC::ClientObject<Remote> {
   public:
    Remote(Quorvane::RPC::Client& client, Quorvane::RPC::RemoteId id) : ClientObject(client, std::move(id)) {}
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;
    ~Remote() override { Destroy(); }
    // Sends the destroy command once; never throws.
    void Destroy() noexcept;

   private:
    bool destroyed_ = false;
  };

  Frame* frame_;
  Remote remote_;
  int32_t offset_ = 0;
  int32_t length_ = 0;
};

template <class AddCommand>
Quorvane::RPC::RemoteId FrameFieldModifier::AddRemote(const Frame& frame) {
  if (!frame.getClient().hasCommand(Quorvane::RPC::commandName<AddCommand>())) {
    throw UnsupportedFeature("Frame Field Modifiers");
  }
  return CreateRemoteObject<AddCommand>(frame);
}

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_FIELD_MODIFIER_H_
