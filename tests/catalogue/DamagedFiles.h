#pragma once
// The damaged forms every catalogue file must refuse: the file cut short at each length, and its
// record count (at offset 80) too large for the bytes or negative.
#include <string>
#include <vector>

namespace tessaron::test {

struct DamagedForms {
  std::vector<std::string> cuts;
  std::string hugeCount;      // 2,000,000,000 records
  std::string negativeCount;  // -1

  std::vector<std::string> All() const {
    std::vector<std::string> all = cuts;
    all.push_back(hugeCount);
    all.push_back(negativeCount);
    return all;
  }
};

inline DamagedForms DamagedFormsOf(const std::string& good) {
  DamagedForms d{{}, good, good};
  for (size_t n = 0; n < good.size(); ++n) d.cuts.push_back(good.substr(0, n));
  d.hugeCount.replace(80, 4, std::string("\x00\x94\x35\x77", 4));
  d.negativeCount.replace(80, 4, std::string("\xFF\xFF\xFF\xFF", 4));
  return d;
}

}  // namespace tessaron::test
