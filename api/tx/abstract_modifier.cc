/*
 * Holds the owning stream and the modifier's kind, both fixed at construction, and hands them
 * back; finalising sends nothing to the server and reports success.
 */
#include "api/tx/abstract_modifier.h"

#include <utility>

#include "api/tx/stream.h"

namespace API {

AbstractModifier::AbstractModifier(Stream* stream, std::string name, ModifierType type)
    : AbstractObject(stream, std::move(name)), stream_(stream), type_(type) {}

AbstractModifier::~AbstractModifier() noexcept(false) = default;

Stream* AbstractModifier::GetTrellimondStream() const { return stream_; }

ModifierType AbstractModifier::GetModifierType() const { return type_; }

bool AbstractModifier::Finalize() { return true; }

}  // namespace API
