#ifndef TRELLIMOND_API_TX_FRAME_H_
#define TRELLIMOND_API_TX_FRAME_H_

// One frame that a stream transmits: its content (an Ethernet frame without
// its CRC), four switches that make the server recalculate the layer-3 and
// layer-4 checksum and length fields before sending, and what is attached
// to it: a time tag and a sequence tag, at most one size modifier and one
// field modifier, and its results. The remote frame is created when the
// stream adds it ("Frame.Create") and destroyed when the stream releases it
// ("Frame.Destroy", sent without waiting, then its children are released).
// The content and the switches are kept client-side once the server
// accepted them; their getters send nothing.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class Frame;
class FrameFieldModifierIncremental;
class FrameFieldModifierRandom;
class FrameResultHistory;
class FrameResultSnapshot;
class FrameSizeModifier;
class FrameSizeModifierGrowing;
class FrameSizeModifierRandom;
class FrameTagTx;
class Stream;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Frame, "class API::Frame")

namespace API {

/// A frame of a stream: its content, given as hexadecimal text, the
/// server's recalculation of layer-3 and layer-4 checksums and lengths, its
/// tags, modifiers and results. The stream owns it (Stream.FrameAdd,
/// Stream.FrameDestroy); a destroyed frame's handles raise ReferenceError.
class Frame : public AbstractObject, public Quorvane::RPC::ClientObject<Frame>, public proxy::Proxiable<Frame> {
  TRELLIMOND_OBJECT_TYPE(Frame)

 public:
  // Creates the remote frame with "Frame.Create" [stream id] under `stream`
  // (its parent and client giver), then reads the four switches with the
  // "Frame.Get...Enabled" commands that the server offers (the others stay
  // off). Throws what the commands throw, and TechnicalError for a creating
  // reply without a usable id; a frame that the server created is destroyed
  // again then. Only streams construct frames.
  explicit Frame(Stream* stream);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~Frame() noexcept override;

  /// Sets the frame's content from hexadecimal text: blanks and tabs are
  /// dropped, then every "0x", and each remaining pair of digits (either
  /// case) is one byte ("0x01 0x02", "0102" and "01 02" give the same two
  /// bytes). Sends the bytes ("Frame.SetBytes") and keeps them once the
  /// server accepted them; the server takes 60 to 8192 bytes, the library
  /// checks no length. May be set while the stream transmits.
  ///
  /// :param bytes: the content as hexadecimal text
  /// :raises ConfigError: an odd number of digits (InvalidArgumentException,
  ///     "Invalid argument: Byte string length is not an even number: ...")
  ///     or a character that is no hexadecimal digit (OutOfRange, "Value
  ///     outside of allowed range: Byte string contains non-hexadecimal
  ///     characters: ..."), with nothing sent; or the server refused the
  ///     content. The kept content stays in every case.
  void BytesSet(const std::string& bytes);
  /// The content as last accepted by the server, two lower-case digits per
  /// byte without separators; a new frame holds 60 zero bytes. Sends
  /// nothing.
  ///
  /// :return: the content as hexadecimal text
  /// :rtype: str
  std::string BytesGet() const;

  /// Makes the server recalculate (True) or keep (False) the layer-3 header
  /// checksum of every frame sent (IPv4 only): "Frame.SetL3AutoChecksumEnabled",
  /// kept once the server accepted it.
  ///
  /// :param enable: the switch
  /// :raises ConfigError: the server refused; the switch stays.
  void L3AutoChecksumEnable(bool enable);
  /// The same switch as L3AutoChecksumEnable.
  ///
  /// :param enable: the switch
  void SetL3AutoChecksum(bool enable) { L3AutoChecksumEnable(enable); }
  /// Whether the server recalculates the layer-3 checksum, as last
  /// accepted (read from the server when the frame was made, where it
  /// offers that). Sends nothing.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool L3AutoChecksumGet() const;
  /// The same switch as L3AutoChecksumGet.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool IsL3AutoChecksumEnabled() const { return L3AutoChecksumGet(); }

  /// Makes the server recalculate the layer-3 length field of every frame
  /// sent: "Frame.SetL3AutoLengthEnabled", kept once the server accepted it.
  ///
  /// :param enable: the switch
  /// :raises ConfigError: the server refused; the switch stays.
  void L3AutoLengthEnable(bool enable);
  /// The same switch as L3AutoLengthEnable.
  ///
  /// :param enable: the switch
  void SetL3AutoLength(bool enable) { L3AutoLengthEnable(enable); }
  /// Whether the server recalculates the layer-3 length field. Sends
  /// nothing.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool L3AutoLengthGet() const;
  /// The same switch as L3AutoLengthGet.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool IsL3AutoLengthEnabled() const { return L3AutoLengthGet(); }

  /// Makes the server recalculate the layer-4 (UDP or TCP) checksum of every
  /// frame sent: "Frame.SetL4AutoChecksumEnabled", kept once the server
  /// accepted it.
  ///
  /// :param enable: the switch
  /// :raises ConfigError: the server refused; the switch stays.
  void L4AutoChecksumEnable(bool enable);
  /// The same switch as L4AutoChecksumEnable.
  ///
  /// :param enable: the switch
  void SetL4AutoChecksum(bool enable) { L4AutoChecksumEnable(enable); }
  /// Whether the server recalculates the layer-4 checksum. Sends nothing.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool L4AutoChecksumGet() const;
  /// The same switch as L4AutoChecksumGet.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool IsL4AutoChecksumEnabled() const { return L4AutoChecksumGet(); }

  /// Makes the server recalculate the layer-4 length field of every frame
  /// sent: "Frame.SetL4AutoLengthEnabled", kept once the server accepted it.
  ///
  /// :param enable: the switch
  /// :raises ConfigError: the server refused; the switch stays.
  void L4AutoLengthEnable(bool enable);
  /// The same switch as L4AutoLengthEnable.
  ///
  /// :param enable: the switch
  void SetL4AutoLength(bool enable) { L4AutoLengthEnable(enable); }
  /// Whether the server recalculates the layer-4 length field. Sends
  /// nothing.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool L4AutoLengthGet() const;
  /// The same switch as L4AutoLengthGet.
  ///
  /// :return: the switch
  /// :rtype: bool
  bool IsL4AutoLengthEnabled() const { return L4AutoLengthGet(); }

  /// The frame's time-stamp tag, created on the first call (which tells the
  /// server it is disabled: "Frame.EnableTag"); later calls return the same
  /// tag.
  ///
  /// :return: the tag
  /// :rtype: FrameTagTx
  /// :raises ConfigError: the server refused; no tag is kept.
  FrameTagTx* FrameTagTimeGet();
  /// The frame's sequence-number tag, created on the first call as
  /// FrameTagTimeGet creates the time tag.
  ///
  /// :return: the tag
  /// :rtype: FrameTagTx
  FrameTagTx* FrameTagSequenceGet();

  /// A new incremental field modifier of the frame
  /// ("FrameModifier.AddIncrementalFieldModifier", then its values are read).
  /// A frame has at most one field modifier.
  ///
  /// :return: the modifier
  /// :rtype: FrameFieldModifierIncremental
  /// :raises RuntimeError: the frame has a field modifier already
  ///     (Quorvane::Communication::UnsupportedConfig, whose message is
  ///     "Multiple Frame Field Modifiers"); nothing is sent.
  /// :raises DomainError: the server offers no field modifiers
  ///     (UnsupportedFeature "Frame Field Modifiers").
  FrameFieldModifierIncremental* ModifierFieldIncrementalAdd();
  /// The field modifier when it is incremental: a list of it, or an empty
  /// list. Sends nothing.
  ///
  /// :return: the modifiers
  /// :rtype: FrameModifierFieldIncrementalList
  std::vector<FrameFieldModifierIncremental*> ModifierFieldIncrementalGet() const;
  /// Destroys the frame's field modifier when it is `modifier` (the
  /// server's modifier is destroyed too); any other modifier, another
  /// frame's included, is ignored.
  ///
  /// :param modifier: the modifier to destroy
  void ModifierFieldIncrementalDestroy(FrameFieldModifierIncremental& modifier);
  /// A new random field modifier of the frame
  /// ("FrameModifier.AddRandomFieldModifier", then its values are read), as
  /// ModifierFieldIncrementalAdd.
  ///
  /// :return: the modifier
  /// :rtype: FrameFieldModifierRandom
  /// :raises RuntimeError: the frame has a field modifier already
  ///     (UnsupportedConfig "Multiple Frame Field Modifiers").
  /// :raises DomainError: the server offers no field modifiers.
  FrameFieldModifierRandom* ModifierFieldRandomAdd();
  /// The field modifier when it is random: a list of it, or an empty list.
  ///
  /// :return: the modifiers
  /// :rtype: FrameModifierFieldRandomList
  std::vector<FrameFieldModifierRandom*> ModifierFieldRandomGet() const;
  /// Destroys the frame's field modifier when it is `modifier`; any other
  /// is ignored.
  ///
  /// :param modifier: the modifier to destroy
  void ModifierFieldRandomDestroy(FrameFieldModifierRandom& modifier);

  /// The frame's size modifier, of either kind, or None.
  ///
  /// :return: the modifier or None
  /// :rtype: FrameSizeModifier
  FrameSizeModifier* ModifierSizeGet() const;
  /// A new growing size modifier, which sends its defaults at once and then
  /// replaces the frame's size modifier of either kind (whose handles raise
  /// ReferenceError from then on). When the new one fails, the old one
  /// stays.
  ///
  /// :return: the modifier
  /// :rtype: FrameSizeModifierGrowing
  /// :raises ConfigError: the port's maximum MDL is below 1514
  ///     (FrameSizeExceedsMDL), or the server refused.
  FrameSizeModifierGrowing* ModifierSizeGrowingSet();
  /// The size modifier when it is a growing one, else None.
  ///
  /// :return: the modifier or None
  /// :rtype: FrameSizeModifierGrowing
  FrameSizeModifierGrowing* ModifierSizeGrowingGet() const;
  /// Removes the frame's size modifier when it is `modifier`; any other is
  /// ignored. Sends nothing: no command undoes a size modifier, so the
  /// server keeps applying its last settings.
  ///
  /// :param modifier: the modifier to remove
  void ModifierSizeGrowingDestroy(FrameSizeModifierGrowing& modifier);
  /// A new random size modifier, as ModifierSizeGrowingSet.
  ///
  /// :return: the modifier
  /// :rtype: FrameSizeModifierRandom
  /// :raises ConfigError: as ModifierSizeGrowingSet.
  FrameSizeModifierRandom* ModifierSizeRandomSet();
  /// The size modifier when it is a random one, else None.
  ///
  /// :return: the modifier or None
  /// :rtype: FrameSizeModifierRandom
  FrameSizeModifierRandom* ModifierSizeRandomGet() const;
  /// Removes the frame's size modifier when it is `modifier`, sending
  /// nothing, as ModifierSizeGrowingDestroy.
  ///
  /// :param modifier: the modifier to remove
  void ModifierSizeRandomDestroy(FrameSizeModifierRandom& modifier);

  /// The frame's result snapshot, created and fetched on the first call
  /// ("Frame.GetCumulativeSnapshot"); later calls return the same object.
  ///
  /// :return: the snapshot
  /// :rtype: FrameResultSnapshot
  FrameResultSnapshot* ResultGet();
  /// The frame's result history, created and fetched on the first call
  /// ("Frame.GetHistoryCounters"); later calls return the same object.
  ///
  /// :return: the history
  /// :rtype: FrameResultHistory
  FrameResultHistory* ResultHistoryGet();
  /// Clears the frame's counters on the server ("Frame.ClearCounters"), and
  /// once the server did: empties the history's lists, clears the snapshot
  /// and the size modifier's result, where they exist (nothing is created).
  ///
  /// :raises ConfigError: the server refused; nothing is cleared.
  void ResultClear();

  /// The stream that owns the frame.
  ///
  /// :return: the stream
  /// :rtype: Stream
  Stream* StreamGet() const;

 protected:
  // Registers "Contents" and the four switches. Returns true.
  bool Initialize() override;
  // Sends "Frame.Destroy" without waiting; no error of it reaches the
  // caller. The children are released with the frame afterwards. Returns
  // true.
  bool Finalize() override;

 private:
  struct Impl;
  enum Switch { kL3AutoChecksum, kL3AutoLength, kL4AutoChecksum, kL4AutoLength, kSwitches };
  template <class Command>
  void SwitchSet(Switch which, bool enable);

  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_H_
