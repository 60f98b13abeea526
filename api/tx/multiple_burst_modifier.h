#ifndef TRELLIMOND_API_TX_MULTIPLE_BURST_MODIFIER_H_
#define TRELLIMOND_API_TX_MULTIPLE_BURST_MODIFIER_H_

// The timing modifier that sends a stream's frames in bursts
// ("Stream.SetMultipleBurstModifier" [stream id, INT64 gap ns, INT64 burst
// size], sent whole at creation and at every change).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/abstract_modifier.h"

namespace API {
class MultipleBurstModifier;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MultipleBurstModifier, "class API::MultipleBurstModifier")

namespace API {

/// The timing modifier of a stream that sends its frames in bursts of
/// BurstSizeGet frames, with InterBurstGapGet nanoseconds between the end of
/// one burst and the start of the next. A new one starts with 100 frames
/// per burst and a gap of 1 s, which it sends to the server at once.
/// Destroying or replacing it sends nothing: no command undoes it, so the
/// server keeps its last settings.
class MultipleBurstModifier : public AbstractModifier, public proxy::Proxiable<MultipleBurstModifier> {
  TRELLIMOND_OBJECT_TYPE(MultipleBurstModifier)

 public:
  static constexpr int64_t kDefaultInterBurstGap = 1000000000;  // ns
  static constexpr int64_t kDefaultBurstSize = 100;

  // The modifier of `stream` (its parent); sends the defaults. Throws what
  // the command throws. Only streams construct it.
  explicit MultipleBurstModifier(Stream* stream);
  ~MultipleBurstModifier() noexcept(false) override;

  /// The time between the end of one burst and the start of the next, as
  /// last accepted by the server. Sends nothing.
  ///
  /// :return: the gap, ns
  /// :rtype: int
  int64_t InterBurstGapGet() const;
  /// Sets the gap between bursts: sends it with the kept burst size, and
  /// keeps it once the server accepted it. No value is refused locally.
  ///
  /// :param interburstgap: the gap, ns
  void InterBurstGapSet(int64_t interburstgap);
  /// The number of frames per burst, as last accepted by the server.
  ///
  /// :return: the burst size, frames
  /// :rtype: int
  int64_t BurstSizeGet() const;
  /// Sets the number of frames per burst: sends it with the kept gap, and
  /// keeps it once the server accepted it.
  ///
  /// :param burstsize: the burst size, frames
  void BurstSizeSet(int64_t burstsize);

 protected:
  // Registers "BurstSize" and "InterBurstGap". Returns true.
  bool Initialize() override;

 private:
  void Set(int64_t gap, int64_t burst_size);

  int64_t gap_ = 0;
  int64_t burst_size_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_MULTIPLE_BURST_MODIFIER_H_
