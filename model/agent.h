// Agent: the agent who prepares the illustration. No reset operation: a new
// record has empty texts and ID 0.
#pragma once

#include <cstdint>
#include <string>

namespace ltc::model {

struct Agent {
  std::int32_t ID = 0;
  std::string License_num;
  std::string Name;
  std::string Organization;
  std::string Address;
  std::string Address2;
  std::string City;
  std::string State;
  std::string Zip;
  std::string Phn_num;
  std::string Fax_num;
};

}  // namespace ltc::model
