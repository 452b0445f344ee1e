// The account the scripted test server lets in on its login road. The sample data, the README and the
// end-to-end tests use these; the account is 4 to 12 characters, the password 4 to 11.
#pragma once

namespace testserver {

inline constexpr const char* kSampleAccount = "sampleuser";
inline constexpr const char* kSamplePassword = "qelpass1";

} // namespace testserver
