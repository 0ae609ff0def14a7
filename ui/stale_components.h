// The components whose readings or test areas changed since their figures
// were last calculated in this run. The window holds the set beside the
// project rather than in the components: it says something about this run
// only, so the project file and every other reader of the model stay as they
// are, and a project opened afresh starts with nothing marked.
#pragma once

#include <unordered_set>
#include <vector>

class R_Component;
class Rebound_Project;

class Stale_Components {
 public:
  void mark(const R_Component& component) { components_.insert(&component); }
  void clear(const R_Component& component) { components_.erase(&component); }
  bool contains(const R_Component& component) const { return components_.contains(&component); }
  // Forgets the components that the project no longer holds, so that a new
  // component made where a removed one was is not taken for it.
  void keep_only(const Rebound_Project& project);
  // The ticked components that are marked, in project order.
  std::vector<R_Component*> ticked(const Rebound_Project& project) const;

 private:
  std::unordered_set<const R_Component*> components_;
};
