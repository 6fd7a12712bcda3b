#pragma once
#include <QByteArray>
#include <stdexcept>

namespace fdx {

class TSettings;

// A key that cannot be used: a malformed UpdatePublicKey setting or release signing key.
class UpdateKeyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The public half of the tests' own update key; a real deployment sets UpdatePublicKey to the
// public half of the key its releases are signed with.
inline constexpr const char* kDefaultUpdatePublicKey = "zoTtr2bhi/fA9jyiA+Uokj73K5Rt7S1ZciH8g1WD6SU=";
inline constexpr int kEd25519PublicKeySize = 32;
inline constexpr int kEd25519SignatureSize = 64;

// The 32 bytes of the UpdatePublicKey setting (Base64), or of the default when it is not set.
QByteArray updatePublicKey(const TSettings& settings);

// True only when signature is a valid Ed25519 signature of message under the 32-byte key.
bool ed25519Verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

// The Ed25519 signature of message with the private key in PEM form (as "openssl genpkey
// -algorithm ed25519" writes it); UpdateKeyError when the PEM holds no Ed25519 private key.
QByteArray ed25519Sign(const QByteArray& privateKeyPem, const QByteArray& message);

} // namespace fdx
