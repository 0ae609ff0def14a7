#include "rebound_project.h"

#include <new>

#include "gbk_codec.h"
#include "s_byte_stream.h"
#include "s_date.h"
#include "s_file.h"
#include "s_messages.h"

namespace {

// How much of a project file a load holds at a time.
constexpr size_t LOAD_CHUNK = 1 << 20;

}  // namespace

const Project_Text PROJECT_TEXTS[Rebound_Project::TEXT_COUNT] = {
    {&Rebound_Project::project_name, "project_name", "工程名称"},
    {&Rebound_Project::project_address, "project_address", "工程地址"},
    {&Rebound_Project::construction_unit, "construction_unit", "施工单位"},
    {&Rebound_Project::construction_date, "construction_date", "施工日期"},
    {&Rebound_Project::agent_unit, "agent_unit", "委托单位"},
    {&Rebound_Project::agent_date, "agent_date", "委托日期"},
    {&Rebound_Project::design_unit, "design_unit", "设计单位"},
    {&Rebound_Project::report_date, "report_date", "报告日期"},
    {&Rebound_Project::supervision_unit, "supervision_unit", "监理单位"},
    {&Rebound_Project::report_serial, "report_serial", "报告编号"},
    {&Rebound_Project::monitor_unit, "monitor_unit", "监督单位"},
    {&Rebound_Project::examine_serial, "examine_serial", "检测编号"},
    {&Rebound_Project::concrete_producer, "concrete_producer", "混凝土生产单位"},
    {&Rebound_Project::examine_unit, "examine_unit", "检测单位"},
    {&Rebound_Project::examine_unit_address, "examine_unit_address", "检测单位地址"},
    {&Rebound_Project::unit_certification_serial, "unit_certification_serial", "资质证号"},
    {&Rebound_Project::examine_environment, "examine_environment", nullptr},
    {&Rebound_Project::examine_reason, "examine_reason", nullptr},
    {&Rebound_Project::zip_code, "zip_code", "邮编"},
    {&Rebound_Project::phone_no, "phone_no", "电话"},
    {&Rebound_Project::fax_no, "fax_no", "传真"},
};

Rebound_Project::Rebound_Project() {
  static const std::string new_project_suffix = utf8_to_gbk(" 新工程");
  const std::string today = today_text();
  project_name.assign(today + new_project_suffix);
  construction_date.assign(today);
  agent_date.assign(today);
  report_date.assign(today);
}

R_Component* Rebound_Project::new_component() {
  try {
    components.push_back(std::make_unique<R_Component>());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return components.back().get();
}

bool Rebound_Project::remove_component(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= component_count()) return false;
  components.erase(components.begin() + index);
  return true;
}

R_Component* Rebound_Project::component(int32_t index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= component_count()) return nullptr;
  return components[static_cast<size_t>(index)].get();
}

uint32_t Rebound_Project::checked_count() const {
  uint32_t n = 0;
  for (const auto& c : components) n += c->is_checked() ? 1 : 0;
  return n;
}

bool Rebound_Project::write(S_Byte_Writer& out) const {
  for (int i = 0; i < TEXT_COUNT; ++i) {
    if (!text(i).write(out)) return false;
  }
  if (!out.write_u32(component_count())) return false;
  for (const auto& c : components) {
    if (!c->write(out)) return false;
  }
  return true;
}

std::optional<S_Failure> Rebound_Project::read(S_Byte_Reader& in) {
  const auto header_failed = [&in] {
    return make_failure(in.ran_short() ? FILE_HEADER_CUT_REASON : FILE_HEADER_DAMAGED_REASON);
  };
  uint32_t record = 0;  // the record being read, from 1; 0 in the header
  try {
    for (int i = 0; i < TEXT_COUNT; ++i) {
      if (!text(i).read(in)) return header_failed();
    }
    uint32_t count = 0;
    if (!in.read_u32(count)) return header_failed();
    for (record = 1; record <= count; ++record) {
      R_Component* c = new_component();
      if (!c) return make_failure(NEW_COMPONENT_FAILED_MSG);
      if (std::optional<S_Failure> failed = c->read(in, record)) return failed;
    }
    return std::nullopt;
  } catch (const std::exception&) {
    if (record == 0) return make_failure(FILE_HEADER_DAMAGED_REASON);
    return make_failure(COMPONENT_RECORD_DAMAGED_REASON, record);
  }
}

std::optional<S_Failure> Rebound_Project::load(const std::filesystem::path& path) {
  const auto failed = [&path](S_Failure reason) {
    return with_reason(make_failure(PROJECT_LOAD_FAILED_MSG, path_text(path)), std::move(reason));
  };
  // The file is read a chunk at a time as the records are read: a load
  // never holds the whole file in memory beside the project it makes.
  S_File_Source file;
  if (!file.open(path)) return failed(make_failure(FILE_UNOPENED_REASON));
  const auto source = [&file](char* dst, size_t n) {
    const long long got = file.read(dst, n);
    return got > 0 ? static_cast<size_t>(got) : size_t{0};
  };
  S_Byte_Reader in(source, file.size(), LOAD_CHUNK);
  if (std::optional<S_Failure> reason = read(in)) return failed(std::move(*reason));
  return std::nullopt;
}

bool Rebound_Project::save(const std::filesystem::path& path) const {
  S_File_Writer writer;
  return save(path, writer);
}

bool Rebound_Project::save(const std::filesystem::path& path, S_File_Writer& writer) const {
  try {
    // The stream goes to the file as it is made, a chunk at a time.
    const auto fill = [this](S_Byte_Writer& out) { return write(out); };
    return write_file_replacing(path, fill, writer);
  } catch (const std::exception&) {
    return false;
  }
}
