#include "stale_components.h"

#include "model/rebound_project.h"

void Stale_Components::keep_only(const Rebound_Project& project) {
  std::unordered_set<const R_Component*> kept;
  for (const auto& component : project.components) {
    if (contains(*component)) kept.insert(component.get());
  }
  components_.swap(kept);
}

std::vector<R_Component*> Stale_Components::ticked(const Rebound_Project& project) const {
  std::vector<R_Component*> found;
  for (const auto& component : project.components) {
    if (component->is_checked() && contains(*component)) found.push_back(component.get());
  }
  return found;
}
