// The undo steps of the main window: each keeps what one change did to the
// project (the states before and after of what it touched, or the
// components it took out), so that QUndoStack can undo and redo it. The
// window makes a change as its command does, then pushes the step, which is
// then done already.
//
// A step keeps components by their address: a component stays the same
// object while a step or the project holds it, and the stack undoes in
// order, so every component a step names is in the project when it is put
// back.
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/rebound_project.h"
#include "project_texts.h"

class Stale_Components;

// What the steps work on, and what they call once they have put the project
// back: the views then show it, the component changed current (if any).
struct Step_Target {
  Rebound_Project& project;
  Stale_Components& stale;
  std::function<void(const R_Component* changed)> show;
};

class Project_Step : public QUndoCommand {
 public:
  Project_Step(const QString& text, Step_Target& target);

  // Takes the state after the change; false when nothing changed, and the
  // step is not worth keeping.
  virtual bool take_after() = 0;

  void undo() final;
  void redo() final;

 protected:
  // Puts the project into the state after the change (done) or before it.
  virtual void put(bool done) = 0;
  // The component the step changed, shown after an undo or redo.
  virtual const R_Component* changed() const { return nullptr; }

  Step_Target& target_;

 private:
  bool skip_redo_ = true;
};

// The test areas and the figures of some components: typed or pasted
// readings, an added or removed area, a calculation.
class Areas_Step : public Project_Step {
 public:
  Areas_Step(const QString& text, Step_Target& target);
  // Before the change: what the component holds now.
  void keep(R_Component& component);
  bool take_after() override;

  struct State {
    std::vector<R_Area> areas;
    float strength_avg = 0, strength_min = 0, strength_sd = 0, strength_e = 0;
    bool stale = false;
  };

 protected:
  void put(bool done) override;
  const R_Component* changed() const override;

 private:
  struct Change {
    R_Component* component;
    State before, after;
  };
  std::vector<Change> changes_;
};

// One text or the strength grade of a component. Edits of the same field
// that follow each other are one step, as a name typed letter by letter.
class Field_Step : public Project_Step {
 public:
  Field_Step(Step_Target& target, R_Component& component, S_String R_Component::*text);
  Field_Step(Step_Target& target, R_Component& component, int32_t R_Component::*number);
  bool take_after() override;
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;

 protected:
  void put(bool done) override;
  const R_Component* changed() const override { return component_; }

 private:
  R_Component* component_;
  S_String R_Component::*text_ = nullptr;
  int32_t R_Component::*number_ = nullptr;
  std::pair<S_String, S_String> texts_;
  std::pair<int32_t, int32_t> numbers_;
};

// The ticks of the components.
class Ticks_Step : public Project_Step {
 public:
  explicit Ticks_Step(Step_Target& target);
  bool take_after() override;

 protected:
  void put(bool done) override;

 private:
  // Every component with its tick before; after take_after, only those
  // whose tick changed.
  std::vector<std::pair<R_Component*, bool>> before_;
};

// The project's texts (the project information).
class Texts_Step : public Project_Step {
 public:
  explicit Texts_Step(Step_Target& target);
  bool take_after() override;

 protected:
  void put(bool done) override;

 private:
  Project_Texts before_, after_;
};

// Components appended after those present, with the project's texts that
// the same change replaced: a new component, an import, an opened project
// merged into the one present.
class Appended_Step : public Project_Step {
 public:
  Appended_Step(const QString& text, Step_Target& target);
  bool take_after() override;

 protected:
  void put(bool done) override;
  const R_Component* changed() const override;

 private:
  size_t first_;
  Project_Texts texts_before_, texts_after_;
  // The appended components while the step is undone, with their stale marks.
  std::vector<std::pair<std::unique_ptr<R_Component>, bool>> held_;
};

// Takes the component at the index out of the project; none when there is
// no such component.
std::unique_ptr<R_Component> take_component(Rebound_Project& project, int index);

// One component taken out of the project; it comes back with everything it
// had, its stale mark too.
class Removed_Step : public Project_Step {
 public:
  // The component taken out at the index, handed over.
  Removed_Step(Step_Target& target, int index, std::unique_ptr<R_Component> removed);
  bool take_after() override;

 protected:
  void put(bool done) override;
  const R_Component* changed() const override;

 private:
  int index_;
  std::unique_ptr<R_Component> held_;
  bool stale_ = false;
};
