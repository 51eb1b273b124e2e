// Agent: the agent who prepares the illustration. No reset operation: a new
// record has empty texts and ID 0.
#pragma once

#include <cstdint>
#include <string>

namespace ltc::model {

struct Agent {
  std::int32_t id = 0;
  std::string license_number;
  std::string name;
  std::string organization;
  std::string address;
  std::string address2;
  std::string city;
  std::string state;
  std::string zip;
  std::string phone;
  std::string fax;
};

}  // namespace ltc::model
