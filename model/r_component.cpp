#include "r_component.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "component_fields.h"
#include "gbk_codec.h"
#include "s_byte_stream.h"
#include "s_date.h"
#include "s_messages.h"

const char* const STRENGTH_GRADES[STRENGTH_GRADE_COUNT] = {"C30", "C40", "C50",  "C60", "C70",
                                                           "C80", "C90", "C100", ""};

const char* strength_grade_text(int32_t grade) {
  return grade >= 0 && grade < STRENGTH_GRADE_COUNT ? STRENGTH_GRADES[grade] : "";
}

R_Component::R_Component() {
  static const std::string default_name = utf8_to_gbk("新构件");
  component_name.assign(default_name);
  const std::string today = today_text();
  component_date.assign(today);
  produced_date.assign(today);
  device_type.assign("RV820");
  examine_basis.assign("JGJT 294-2013");
  add_area();
}

bool R_Component::set_area_count(uint32_t count) {
  if (count > MAX_AREAS) return false;
  try {
    areas.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool R_Component::add_area() { return get_area_count() < MAX_AREAS && set_area_count(get_area_count() + 1); }

bool R_Component::remove_area(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= get_area_count()) return false;
  areas.erase(areas.begin() + index);
  return true;
}

std::unique_ptr<R_Component> R_Component::clone() const {
  std::unique_ptr<R_Component> copy(new (std::nothrow) R_Component);
  if (!copy) return nullptr;
  for (const Component_Field& field : COMPONENT_FIELDS) {
    switch (field.kind) {
      case Component_Field::Kind::text:
        copy.get()->*field.text = this->*field.text;
        break;
      case Component_Field::Kind::result:
        copy.get()->*field.result = this->*field.result;
        break;
      case Component_Field::Kind::grade:
        copy->strength_grade = strength_grade;
        break;
      case Component_Field::Kind::area_count:
        // The copy starts with one area of its own; the areas are then
        // copied whole.
        try {
          copy->areas = areas;
        } catch (const std::bad_alloc&) {
          return nullptr;
        }
        break;
      case Component_Field::Kind::tick:
        copy->checked = checked;
        break;
    }
  }
  return copy;
}

bool R_Component::write(S_Byte_Writer& out) const {
  bool ok = true;
  for (const Component_Field* field : component_fields_in_file_order()) {
    switch (field->kind) {
      case Component_Field::Kind::text:
        ok = ok && (this->*field->text).write(out);
        break;
      case Component_Field::Kind::result:
        ok = ok && out.write_f32(this->*field->result);
        break;
      case Component_Field::Kind::grade:
        ok = ok && out.write_i32(strength_grade);
        break;
      case Component_Field::Kind::area_count:
        ok = ok && out.write_u32(get_area_count());
        break;
      case Component_Field::Kind::tick:
        ok = ok && out.write_u8(checked);
        break;
    }
  }
  for (uint32_t i = 0; ok && i < get_area_count(); ++i) ok = areas[i].write(out);
  return ok;
}

std::optional<S_Failure> R_Component::read(S_Byte_Reader& in, int64_t number) {
  const auto failed = [&in, number] {
    return make_failure(in.ran_short() ? COMPONENT_RECORD_CUT_REASON : COMPONENT_RECORD_DAMAGED_REASON,
                        number);
  };
  for (const Component_Field* field : component_fields_in_file_order()) {
    bool ok = false;
    switch (field->kind) {
      case Component_Field::Kind::text:
        ok = (this->*field->text).read(in);
        break;
      case Component_Field::Kind::result:
        ok = in.read_f32(this->*field->result);
        break;
      case Component_Field::Kind::grade:
        ok = in.read_i32(strength_grade);
        break;
      case Component_Field::Kind::area_count: {
        uint32_t count = 0;
        ok = in.read_u32(count) && set_area_count(count);
        break;
      }
      case Component_Field::Kind::tick:
        ok = in.read_u8(checked);
        break;
    }
    if (!ok) return failed();
  }
  // The areas are taken in one piece where the stream holds them all; a
  // record cut inside its areas is read area by area, so that what stands
  // before the cut is kept.
  const uint32_t count = get_area_count();
  std::string_view form;
  if (in.take(count * R_Area::STREAM_BYTES, form)) {
    for (uint32_t i = 0; i < count; ++i) areas[i].unpack(form.data() + i * R_Area::STREAM_BYTES);
    return std::nullopt;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!areas[i].read(in)) return failed();
  }
  return std::nullopt;
}
