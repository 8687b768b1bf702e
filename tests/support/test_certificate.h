#pragma once

#include <string>

namespace test {

/// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files, for a TLS server that
/// a test runs on loopback.
bool MakeSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath);

}  // namespace test
