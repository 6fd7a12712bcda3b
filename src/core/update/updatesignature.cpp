/*
 * Reads the update public key from the settings and checks or makes Ed25519 signatures with
 * OpenSSL. Each OpenSSL object is held in a std::unique_ptr whose deleter calls the matching free
 * function, so every early return releases what was made. Verification reports any failure as
 * false, while a bad setting or signing key throws UpdateKeyError. Ed25519 signs the message
 * whole, so both directions pass a null digest and use the one-shot EVP_DigestVerify and
 * EVP_DigestSign calls instead of feeding the message in parts.
 */
#include "core/update/updatesignature.h"

#include "core/app/settings.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace fdx {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// OpenSSL takes unsigned bytes; this views the QByteArray's own buffer without copying, so the
// array must outlive the call that uses the pointer.
const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray updatePublicKey(const TSettings& settings) {
    // A missing setting and one of only whitespace both come back empty here, and both fall back
    // to the built-in key.
    const QString text = settings.valueOr(QStringLiteral("UpdatePublicKey"), QString()).trimmed();
    const QByteArray base64 = text.isEmpty() ? QByteArray(kDefaultUpdatePublicKey) : text.toLatin1();
    // AbortOnBase64DecodingErrors makes any character outside Base64 fail the decode instead of
    // being skipped, so a mistyped key is refused rather than shortened.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // The length check also catches valid Base64 of the wrong size, such as a PEM body pasted in
    // place of the raw 32 bytes.
    if (!decoded || decoded.decoded.size() != kEd25519PublicKeySize)
        throw UpdateKeyError(
            "the UpdatePublicKey setting is not the Base64 text of a 32-byte Ed25519 public key");
    return decoded.decoded;
}

bool ed25519Verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
    // Wrong sizes are refused before OpenSSL sees them, so a truncated signature is simply false.
    if (publicKey.size() != kEd25519PublicKeySize || signature.size() != kEd25519SignatureSize) return false;
    const Pkey key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
    const MdCtx context(EVP_MD_CTX_new());
    if (!key || !context) return false;
    // The null digest is required for Ed25519, which hashes internally.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only a return of exactly 1 counts as valid; 0 and negative error codes both give false.
    return EVP_DigestVerify(context.get(), bytes(signature), signature.size(), bytes(message),
                            message.size()) == 1;
}

QByteArray ed25519Sign(const QByteArray& privateKeyPem, const QByteArray& message) {
    // The memory BIO reads the PEM text in place without taking ownership of it.
    const std::unique_ptr<BIO, BioFree> pem(BIO_new_mem_buf(privateKeyPem.constData(), privateKeyPem.size()));
    const Pkey key(pem ? PEM_read_bio_PrivateKey(pem.get(), nullptr, nullptr, nullptr) : nullptr);
    // A PEM holding some other key type, such as RSA, parses fine but is refused here, since it
    // would give a signature of the wrong kind.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw UpdateKeyError("the signing key is not an Ed25519 private key in PEM form (openssl genpkey "
                             "-algorithm ed25519 writes one)");
    const MdCtx context(EVP_MD_CTX_new());
    // On entry length is the buffer's capacity; EVP_DigestSign overwrites it with the bytes
    // actually written.
    std::size_t length = kEd25519SignatureSize;
    QByteArray signature(kEd25519SignatureSize, '\0');
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       bytes(message), message.size()) != 1)
        throw UpdateKeyError("signing with the Ed25519 key failed");
    // Trims the buffer to the length OpenSSL reports, which for Ed25519 is the full 64 bytes.
    signature.resize(static_cast<qsizetype>(length));
    return signature;
}

} // namespace fdx
