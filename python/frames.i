// The frames of a transmit stream (Frame): their content as hexadecimal
// text, the server's recalculation of checksums and lengths, their tags,
// their size and field modifier slots and their results.

%{
#include "api/tx/frame.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_field_modifier_random.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/frame_tag_tx.h"
%}

%nodefaultctor API::Frame;
%nodefaultdtor API::Frame;

namespace API {

class Frame : public AbstractObject {
 public:
  void BytesSet(std::string const& bytes);
  std::string BytesGet() const;
  API::FrameTagTx* FrameTagTimeGet();
  API::FrameTagTx* FrameTagSequenceGet();
  void L3AutoChecksumEnable(bool enable);
  void L3AutoLengthEnable(bool enable);
  void L4AutoChecksumEnable(bool enable);
  void L4AutoLengthEnable(bool enable);
  void SetL3AutoChecksum(bool enable);
  void SetL3AutoLength(bool enable);
  void SetL4AutoChecksum(bool enable);
  void SetL4AutoLength(bool enable);
  bool L3AutoChecksumGet() const;
  bool L3AutoLengthGet() const;
  bool L4AutoChecksumGet() const;
  bool L4AutoLengthGet() const;
  bool IsL3AutoChecksumEnabled() const;
  bool IsL3AutoLengthEnabled() const;
  bool IsL4AutoChecksumEnabled() const;
  bool IsL4AutoLengthEnabled() const;
  API::Stream* StreamGet() const;
  API::FrameFieldModifierIncremental* ModifierFieldIncrementalAdd();
  std::vector<API::FrameFieldModifierIncremental*> ModifierFieldIncrementalGet() const;
  void ModifierFieldIncrementalDestroy(API::FrameFieldModifierIncremental& modifier);
  API::FrameFieldModifierRandom* ModifierFieldRandomAdd();
  std::vector<API::FrameFieldModifierRandom*> ModifierFieldRandomGet() const;
  void ModifierFieldRandomDestroy(API::FrameFieldModifierRandom& modifier);
  API::FrameSizeModifier* ModifierSizeGet() const;
  API::FrameSizeModifierGrowing* ModifierSizeGrowingSet();
  API::FrameSizeModifierRandom* ModifierSizeRandomSet();
  API::FrameSizeModifierGrowing* ModifierSizeGrowingGet() const;
  API::FrameSizeModifierRandom* ModifierSizeRandomGet() const;
  void ModifierSizeGrowingDestroy(API::FrameSizeModifierGrowing& modifier);
  void ModifierSizeRandomDestroy(API::FrameSizeModifierRandom& modifier);
  void ResultClear();
  API::FrameResultSnapshot* ResultGet();
  API::FrameResultHistory* ResultHistoryGet();
};

}  // namespace API
