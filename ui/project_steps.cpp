#include "project_steps.h"

#include <algorithm>
#include <cstring>

#include "stale_components.h"

namespace {

bool same_area(const R_Area& a, const R_Area& b) {
  return a.avg_rebound == b.avg_rebound && a.strength == b.strength &&
         std::memcmp(a.readings, b.readings, sizeof a.readings) == 0;
}

Areas_Step::State areas_state(const R_Component& c, const Stale_Components& stale) {
  return {c.areas, c.strength_avg, c.strength_min, c.strength_sd, c.strength_e, stale.contains(c)};
}

bool same_state(const Areas_Step::State& a, const Areas_Step::State& b) {
  return a.strength_avg == b.strength_avg &&
         a.strength_min == b.strength_min && a.strength_sd == b.strength_sd && a.strength_e == b.strength_e &&
         a.stale == b.stale &&
         std::equal(a.areas.begin(), a.areas.end(), b.areas.begin(), b.areas.end(), same_area);
}

void set_stale(Stale_Components& stale, const R_Component& c, bool on) {
  if (on) {
    stale.mark(c);
  } else {
    stale.clear(c);
  }
}

}  // namespace

Project_Step::Project_Step(const QString& text, Step_Target& target) : QUndoCommand(text), target_(target) {}

void Project_Step::undo() {
  put(false);
  target_.show(changed());
}

void Project_Step::redo() {
  // Pushing a step redoes it: a change made already is not made twice.
  if (skip_redo_) {
    skip_redo_ = false;
    return;
  }
  put(true);
  target_.show(changed());
}

Areas_Step::Areas_Step(const QString& text, Step_Target& target) : Project_Step(text, target) {}

void Areas_Step::keep(R_Component& component) {
  changes_.push_back({&component, areas_state(component, target_.stale), {}});
}

bool Areas_Step::take_after() {
  for (Change& c : changes_) c.after = areas_state(*c.component, target_.stale);
  // Components that the change left as they were need not be kept.
  std::erase_if(changes_, [](const Change& c) { return same_state(c.before, c.after); });
  return !changes_.empty();
}

void Areas_Step::put(bool done) {
  for (const Change& c : changes_) {
    const State& s = done ? c.after : c.before;
    R_Component& component = *c.component;
    component.areas = s.areas;
    component.strength_avg = s.strength_avg;
    component.strength_min = s.strength_min;
    component.strength_sd = s.strength_sd;
    component.strength_e = s.strength_e;
    set_stale(target_.stale, component, s.stale);
  }
}

const R_Component* Areas_Step::changed() const {
  return changes_.size() == 1 ? changes_.front().component : nullptr;
}

Field_Step::Field_Step(Step_Target& target, R_Component& component, S_String R_Component::*text)
    : Project_Step(QStringLiteral("修改构件信息"), target), component_(&component), text_(text) {
  texts_.first = component.*text;
}

Field_Step::Field_Step(Step_Target& target, R_Component& component, int32_t R_Component::*number)
    : Project_Step(QStringLiteral("修改构件信息"), target), component_(&component), number_(number) {
  numbers_.first = component.*number;
}

bool Field_Step::take_after() {
  if (text_) {
    texts_.second = component_->*text_;
    return !(texts_.first == texts_.second);
  }
  numbers_.second = component_->*number_;
  return numbers_.first != numbers_.second;
}

bool Field_Step::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const Field_Step*>(other);
  if (!next || next->component_ != component_ || next->text_ != text_ || next->number_ != number_)
    return false;
  texts_.second = next->texts_.second;
  numbers_.second = next->numbers_.second;
  // Typed back to what it was, the field has no step left to undo.
  setObsolete(text_ ? texts_.first == texts_.second : numbers_.first == numbers_.second);
  return true;
}

void Field_Step::put(bool done) {
  if (text_) {
    component_->*text_ = done ? texts_.second : texts_.first;
  } else {
    component_->*number_ = done ? numbers_.second : numbers_.first;
  }
}

Ticks_Step::Ticks_Step(Step_Target& target) : Project_Step(QStringLiteral("勾选构件"), target) {
  for (const auto& c : target.project.components) before_.emplace_back(c.get(), c->is_checked() != 0);
}

bool Ticks_Step::take_after() {
  std::erase_if(before_, [](const auto& c) { return (c.first->is_checked() != 0) == c.second; });
  return !before_.empty();
}

void Ticks_Step::put(bool done) {
  // Only the ticks that changed are kept, so the state after is the other one.
  for (const auto& [component, was] : before_) component->set_checked(done != was ? 1 : 0);
}

Texts_Step::Texts_Step(Step_Target& target)
    : Project_Step(QStringLiteral("修改工程信息"), target), before_(project_texts(target.project)) {}

bool Texts_Step::take_after() {
  after_ = project_texts(target_.project);
  return after_ != before_;
}

void Texts_Step::put(bool done) { set_project_texts(target_.project, done ? after_ : before_); }

Appended_Step::Appended_Step(const QString& text, Step_Target& target)
    : Project_Step(text, target),
      first_(target.project.components.size()),
      texts_before_(project_texts(target.project)) {}

bool Appended_Step::take_after() {
  texts_after_ = project_texts(target_.project);
  return target_.project.components.size() > first_ || texts_after_ != texts_before_;
}

void Appended_Step::put(bool done) {
  auto& components = target_.project.components;
  if (done) {
    for (auto& [component, stale] : held_) {
      set_stale(target_.stale, *component, stale);
      components.push_back(std::move(component));
    }
    held_.clear();
  } else {
    for (size_t i = first_; i < components.size(); ++i) {
      const bool stale = target_.stale.contains(*components[i]);
      target_.stale.clear(*components[i]);
      held_.emplace_back(std::move(components[i]), stale);
    }
    components.resize(std::min(first_, components.size()));
  }
  set_project_texts(target_.project, done ? texts_after_ : texts_before_);
}

const R_Component* Appended_Step::changed() const {
  return target_.project.component(static_cast<int32_t>(first_));
}

std::unique_ptr<R_Component> take_component(Rebound_Project& project, int index) {
  auto& components = project.components;
  if (index < 0 || static_cast<size_t>(index) >= components.size()) return nullptr;
  std::unique_ptr<R_Component> taken = std::move(components[static_cast<size_t>(index)]);
  components.erase(components.begin() + index);
  return taken;
}

Removed_Step::Removed_Step(Step_Target& target, int index, std::unique_ptr<R_Component> removed)
    : Project_Step(QStringLiteral("移除构件"), target),
      index_(index),
      held_(std::move(removed)),
      stale_(held_ && target.stale.contains(*held_)) {}

bool Removed_Step::take_after() { return held_ != nullptr; }

void Removed_Step::put(bool done) {
  if (done) {
    held_ = take_component(target_.project, index_);
    stale_ = target_.stale.contains(*held_);
    target_.stale.clear(*held_);
  } else {
    set_stale(target_.stale, *held_, stale_);
    auto& components = target_.project.components;
    components.insert(components.begin() + index_, std::move(held_));
  }
}

const R_Component* Removed_Step::changed() const { return target_.project.component(index_); }
