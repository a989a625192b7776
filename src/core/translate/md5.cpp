#include "core/translate/md5.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace vantorell::translate {
namespace {

// Fetched once: an implicit fetch on every digest costs more than the digest of a short text.
const EVP_MD* md5_algorithm() {
    static const EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (md == nullptr) throw std::runtime_error("MD5 is not available from OpenSSL");
    return md;
}

}  // namespace

std::string md5_hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, md5_algorithm(), nullptr) !=
        1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace vantorell::translate
