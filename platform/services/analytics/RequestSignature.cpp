/*
 * Computes a keyed digest of the body with OpenSSL and returns it as base64 text.
 */
#include "platform/services/analytics/RequestSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace engine::services {

// Both views are passed with their lengths, so NUL bytes in the key or body are signed like any
// others.
std::string SignBody(std::string_view secretKey, std::string_view body) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    const unsigned char* result =
        HMAC(EVP_sha256(), secretKey.data(), static_cast<int>(secretKey.size()),
             reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest.data(),
             &digestLength);
    if (result == nullptr) {
        return {};
    }
    // Base64 needs 4 characters per 3 bytes, plus the terminating NUL EVP_EncodeBlock writes.
    std::string encoded(4 * ((digestLength + 2) / 3) + 1, '\0');
    // A 32-byte digest gets a buffer of 4 * 11 + 1 = 45 characters. The returned length, 44,
    // leaves out the NUL, which the resize then cuts off.
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       digest.data(), static_cast<int>(digestLength));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

}  // namespace engine::services
