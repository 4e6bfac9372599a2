#pragma once
// The error every content loader throws: "<file>: <json path>: <reason>".

#include <stdexcept>

namespace ob {

class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ob
