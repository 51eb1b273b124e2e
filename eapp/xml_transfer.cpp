#include "eapp/xml_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "base/cp1252.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "ini/ini_file.h"
#include "ini/relay_text.h"

namespace ltc::eapp {
namespace {

constexpr std::string_view kModule = "ESub";
constexpr std::string_view kRoutine = "Function gfstrTransferQuoteToESub";

// Inputs the electronic application needs although the host may not have
// written them; checked on the upper-cased element name.
struct DefaultElement {
  std::string_view name;
  std::string_view value;
};
constexpr std::array<DefaultElement, 10> kInputDefaults = {{
    {"FCOL_LTCRider_ROP", "None"},
    {"FCOL_LTCRider_ROP2", "None"},
    {"LTC_RestBenefits", "N"},
    {"FCOL_RestBenefits2", "N"},
    {"LTC_WaiverHC", "N"},
    {"FCOL_LTCWaiverHC2", "N"},
    {"LTC_MonthlyBenefit", "N"},
    {"FCOL_LTCMonthlyBenefit2", "N"},
    {"LTC_CouplesDiscount", "Y"},
    {"LTC_CouplesDiscount1", "2"},
}};

// Sent empty, in this order, when the quote failed.
constexpr std::array<std::string_view, 9> kPremiumElements = {
    "FCOL_LTCPolicy_Premium", "LTC_Discount",      "LTC_Subtotal",  "LTC_TotalPremium",     "FCOL_LTCPremium2",
    "FCOL_LTCDiscount2",      "FCOL_LTCSubtotal2", "ANNL_PREM_AMT", "SECDRY_ANNL_PREM_AMT",
};

// The payment options whose "Pay-To-65" the electronic application reads in
// one spelling only.
constexpr std::array<std::string_view, 2> kPaymentOptionElements = {"LTC_PAYMENTOPT", "FCOL_PAYMENTOPTION2"};

// Thrown inside the transfer with the text to report; the transfer reports
// it once and answers an empty path.
struct TransferFailure {
  std::string text;
};

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The key with every "." as "_"; empty when the result is no XML name.
std::string element_name(std::string_view key) {
  std::string name = base::replace_all(key, ".", "_");
  if (name.empty() || !is_name_start(name.front())) return {};
  for (char c : name) {
    if (!is_name_char(c)) return {};
  }
  return name;
}

std::string first_matrix_item(std::string_view value) {
  return std::string(value.substr(0, value.find(ini::kMatrixSeparator)));
}

// A value as XML 1.0 text: the control bytes it forbids (all below 0x20 but
// tab, line feed and carriage return; NUL among them) become blanks, since
// even escaped they make a strict reader refuse the whole file.
std::string xml_text(std::string_view value) {
  std::string text(value);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  }
  return base::cp1252_to_utf8(text);
}

// (bCreateNodeElement)
void add_element(pugi::xml_node parent, std::string_view name, std::string_view value) {
  auto element = parent.append_child(std::string(name).c_str());
  element.text().set(xml_text(value).c_str());
}

std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> read_case_file(const std::string& folder, std::string_view name) {
  const auto path = base::find_file_no_case(folder, name);
  if (!path) return std::nullopt;
  return base::read_file(*path);
}

// Copies the key lines between `start_line` and `stop_line` of the file into
// elements; with `inputs`, adds the defaults and normalises the payment
// option. False when the file cannot be read. (bReadFileAndWriteToXML)
bool copy_key_lines(messages::Reporter& reporter, const std::optional<std::string>& bytes, pugi::xml_node parent,
                    bool inputs, std::string_view start_line, std::string_view stop_line) {
  messages::ContextGuard context(reporter, kModule, "Function bReadFileAndWriteToXML");
  if (!bytes) return false;
  std::vector<std::string> written;
  bool started = false;
  for (const auto& line : file_lines(*bytes)) {
    const std::string trimmed = base::trim(line);
    if (!started) {
      started = trimmed == start_line;
      continue;
    }
    if (trimmed == stop_line) break;
    reporter.trace("Reading in Relay ini file line.  Line is " + line);
    const auto eq = line.find('=');
    const std::string key = base::trim(std::string_view(line).substr(0, eq));
    if (key.empty()) continue;
    const std::string name = element_name(key);
    if (name.empty()) {
      reporter.log("Key " + key + " cannot be an XML element name; it is left out of the E-App file.");
      continue;
    }
    std::string value = eq == std::string::npos ? std::string() : first_matrix_item(base::trim(line.substr(eq + 1)));
    const std::string upper_name = base::upper(name);
    if (inputs && base::upper(value) == "PAY-TO-65") {
      for (auto option : kPaymentOptionElements) {
        if (upper_name == option) value = "Pay-To-65";
      }
    }
    reporter.trace("Reading in input parameter: " + name);
    reporter.trace("Reading in input parameter value: " + value);
    add_element(parent, name, value);
    written.push_back(upper_name);
  }
  if (inputs) {
    for (const auto& d : kInputDefaults) {
      const std::string upper_name = base::upper(d.name);
      if (std::find(written.begin(), written.end(), upper_name) == written.end()) add_element(parent, d.name, d.value);
    }
  }
  return true;
}

// (bNullOutXMLPremiumFields)
void null_out_premium_fields(pugi::xml_node parent) {
  for (auto name : kPremiumElements) add_element(parent, name, "");
}

// (fbWriteAnnualPremiumToXML)
void write_annual_premiums(ini::IniStore& store, const TransferRequest& request, pugi::xml_node parent) {
  const auto net_annual = [&](std::string_view section) {
    return ini::make_ini(store, request.relay_path, "relay.out", section).read_number("Net Annual Premium");
  };
  add_element(parent, "ANNL_PREM_AMT", base::Format(net_annual("Client Net Premiums"), "Currency"));
  if (request.joint_case) {
    add_element(parent, "SECDRY_ANNL_PREM_AMT", base::Format(net_annual("Spouse Net Premiums"), "Currency"));
  }
}

// (bWriteErrorsToXML)
void write_errors(const messages::Reporter& reporter, pugi::xml_node parent) {
  add_element(parent, "ESub_LTC_Error_Messages", error_messages_text(reporter.errors, reporter.flags.esub_error));
}

std::string sanitized_name_part(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A new file of its own in the cases folder: written under a temporary name,
// then given its final name only where no entry of that name exists (a file
// or a symbolic link is never replaced). A name taken already moves on to the
// next second's time stamp.
std::string save_new_file(const std::string& folder, const std::string& bytes, const TransferRequest& request) {
  std::string temp = folder + ".esub-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    throw TransferFailure{"Could not create the XML file to transfer quote to E-App system in " + folder + ": " +
                          std::strerror(errno) + "."};
  }
  std::size_t done = 0;
  bool ok = ::fchmod(fd, 0644) == 0;
  while (ok && done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  const int saved_errno = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    throw TransferFailure{"Could not write the XML file to transfer quote to E-App system in " + folder + ": " +
                          std::strerror(saved_errno) + "."};
  }
  constexpr int kSecondsToTry = 3600;
  for (int second = 0; second < kSecondsToTry; ++second) {
    const std::string path = folder + xml_file_name(request, request.now + std::chrono::seconds(second));
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return path;
    if (errno == EEXIST) continue;
    const int error = errno;
    ::unlink(temp.c_str());
    throw TransferFailure{"Could not save the XML file " + path +
                          " to transfer quote to E-App system: " + std::strerror(error) + "."};
  }
  ::unlink(temp.c_str());
  throw TransferFailure{"Could not find a free XML file name to transfer quote to E-App system in " + folder + "."};
}

std::string build_and_save(messages::Reporter& reporter, ini::IniStore& store, const TransferRequest& request) {
  const std::string folder = request.cases_folder;
  if (folder.empty()) throw TransferFailure{"Could not obtain path for XML file to transfer quote to E-App system."};

  pugi::xml_document doc;
  auto declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  auto root = doc.append_child("LTC_Data");
  auto inputs = root.append_child("LTC_Input_Parameters");
  if (!copy_key_lines(reporter, read_case_file(request.relay_path, "relay.ini"), inputs, true, "[Identifiers]",
                      "US.PrintDetail=0")) {
    throw TransferFailure{"Error writing inputs to XML file to transfer for E-App system."};
  }
  auto outputs = root.append_child("LTC_Output_Values");
  const std::string worst = reporter.errors.GetSeverity();
  if (request.called_by_eapp && (worst == "Error" || worst == "Fatal Error")) {
    null_out_premium_fields(outputs);
    write_errors(reporter, outputs);
  } else {
    // relay.upd is read as the host will read it, so it goes to disk first.
    store.flush_file(request.relay_path + "relay.upd");
    if (!copy_key_lines(reporter, read_case_file(request.relay_path, "relay.upd"), outputs, false, "[Identifiers]",
                        "[Engine]")) {
      throw TransferFailure{"Error writing inputs to XML file for transfer to E-App system."};
    }
    write_annual_premiums(store, request, outputs);
  }
  if (xml_file_name(request, request.now).empty()) {
    throw TransferFailure{"Error creating XML file name for transfer to E-App system."};
  }
  // There are no short folder names here: the folder is used as it is.
  if (!base::folder_exists(folder)) {
    throw TransferFailure{"Latest cases folder path, " + folder +
                          ", cannot be found on the user's local PC.  Cannot create XML file to transfer quote to "
                          "E-App system."};
  }
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  return save_new_file(with_slash(folder), text.str(), request);
}

}  // namespace

std::string xml_file_name(const TransferRequest& request, base::DateTime moment) {
  std::string product = request.product_name;
  if (product.starts_with("Partnership")) product = product.size() > 12 ? product.substr(12) : std::string();
  std::string name = "@NM" + sanitized_name_part(request.client_name) + "@ST" +
                     sanitized_name_part(request.state_name) + "@PRD" + sanitized_name_part(product) + "@TS" +
                     base::FormatDateTime(moment, "mmddyyyyhhmmss");
  name = base::replace_all(name, ".", "");
  return base::cp1252_to_utf8(name) + ".xml";
}

std::string error_messages_text(const messages::ErrorList& errors, bool eapp_error) {
  // The messages exactly as relay.out's section "Engine" carries them.
  ini::MemoryIniStore engine;
  errors.Log(engine, "/", "relay.out", eapp_error);
  std::string joined;
  bool first = true;
  for (const auto& [key, value] : engine.read_section("/relay.out", "Engine")) {
    if (!base::istarts_with(key, "Message_")) continue;
    const auto type_end = value.find(ini::kValueSeparator);
    if (type_end == std::string::npos || value.substr(0, type_end) == "Message") continue;
    const auto field_end = value.find(ini::kValueSeparator, type_end + 1);
    std::string text = field_end == std::string::npos ? std::string() : base::trim(value.substr(field_end + 1));
    text = base::replace_all(text, "\\n\\n", "|");
    text = base::replace_all(text, "\\n", "|");
    if (!first) joined += "|";
    joined += text;
    first = false;
  }
  return joined;
}

std::string transfer_quote(messages::Reporter& reporter, ini::IniStore& store, const TransferRequest& request) {
  messages::ContextGuard context(reporter, kModule, kRoutine);
  try {
    const std::string path = build_and_save(reporter, store, request);
    reporter.trace("Normal Exit at End of gfstrTransferQuoteToESub:  XML path is " + path);
    return path;
  } catch (const TransferFailure& failure) {
    reporter.report(kModule, kRoutine, failure.text, messages::kError);
  } catch (const base::PlatformError& e) {
    // relay.upd could not be written: the transfer fails, the quote stands.
    reporter.report(kModule, kRoutine, e.what(), messages::kError);
  }
  return {};
}

}  // namespace ltc::eapp
