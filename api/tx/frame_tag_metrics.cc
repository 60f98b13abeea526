/*
 * Holds a copied packet::TagMetrics and the owning tag, which is also the parent given to
 * AbstractObject. The getters return fields of the copy without contacting the server.
 */
#include "api/tx/frame_tag_metrics.h"

#include "api/tx/frame_tag.h"

namespace API {

FrameTagMetrics::FrameTagMetrics(FrameTag* tag, const packet::TagMetrics& metrics)
    : AbstractObject(tag, "FrameTagMetrics"), tag_(tag), metrics_(metrics) {}

FrameTagMetrics::~FrameTagMetrics() noexcept(false) = default;

uint32_t FrameTagMetrics::LengthGet() const { return metrics_.length; }

uint32_t FrameTagMetrics::AlignmentGet() const { return metrics_.alignment; }

FrameTag* FrameTagMetrics::FrameTagGet() const { return tag_; }

bool FrameTagMetrics::Initialize() {
  AttributeRegister("Length", &FrameTagMetrics::LengthGet);
  AttributeRegister("Alignment", &FrameTagMetrics::AlignmentGet);
  return true;
}

bool FrameTagMetrics::Finalize() { return true; }

}  // namespace API
