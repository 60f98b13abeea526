#ifndef TRELLIMOND_API_TX_ABSTRACT_MODIFIER_H_
#define TRELLIMOND_API_TX_ABSTRACT_MODIFIER_H_

// Base of the modifiers of a stream: its frame-size modifier (growing or
// random sizes, pushed into every frame) and its timing modifier (bursts,
// normally distributed gaps). A stream modifier is no object of its own on
// the server: it is a setting of its stream, sent whole with one command on
// the stream's RemoteId at every change, and kept in a client-side cache.
// Releasing it sends nothing (no command exists to undo it).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class AbstractModifier;
class Stream;

enum ModifierType : int {
  ModifierType_GrowingSize = 0,
  ModifierType_RandomSize = 1,
  ModifierType_MultiBurst = 2,
  ModifierType_NormalDistributionTiming = 3,
};
}  // namespace API

TRELLIMOND_TYPE_NAME(API::AbstractModifier, "class API::AbstractModifier")
TRELLIMOND_TYPE_NAME(API::ModifierType, "enum API::ModifierType")

namespace API {

/// A modifier of a stream, as a stream's ModifierFrameGet and
/// ModifierTimingGet hand it out: a frame-size modifier (kinds
/// ModifierType_GrowingSize and ModifierType_RandomSize) or a timing
/// modifier (ModifierType_MultiBurst, ModifierType_NormalDistributionTiming).
/// The stream owns it; a new modifier of the same slot replaces it, after
/// which its handles raise ReferenceError. Removing or replacing a stream
/// modifier sends nothing: the server keeps applying its last settings.
class AbstractModifier : public AbstractObject {
 public:
  ~AbstractModifier() noexcept(false) override;

  /// The stream that owns the modifier.
  ///
  /// :return: the stream
  /// :rtype: Stream
  Stream* GetTrellimondStream() const;
  /// The modifier's kind: ModifierType_GrowingSize (0),
  /// ModifierType_RandomSize (1), ModifierType_MultiBurst (2) or
  /// ModifierType_NormalDistributionTiming (3).
  ///
  /// :return: the kind
  /// :rtype: int
  ModifierType GetModifierType() const;

 protected:
  // A modifier of `type` named `name` under `stream`.
  AbstractModifier(Stream* stream, std::string name, ModifierType type);

  // Sends nothing: the server keeps the stream's settings. Returns true.
  bool Finalize() override;

 private:
  Stream* stream_;
  ModifierType type_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_ABSTRACT_MODIFIER_H_
