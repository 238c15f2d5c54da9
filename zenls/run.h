// zenls from its arguments to its exit status.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zentar::zenls {

namespace exit_status {
constexpr int kSuccess = 0;
constexpr int kEndedWithoutShutdown = 1;  // also when the answers could not be written
constexpr int kUsageError = 2;
}  // namespace exit_status

// Serves one client: frames in from `input`, answers out to `output`, one line per
// message about the connection on `log`. The exit status of the protocol: 0 when the
// client shut the server down before it left (by exit or by closing the input).
int Serve(std::istream& input, std::ostream& output, std::ostream& log);

int RunZenls(const std::vector<std::string>& arguments);

}  // namespace zentar::zenls
