#pragma once
// The Base64 codec of the settings store: RFC 4648 alphabet, "=" padding, no line breaks.

#include <cstddef>
#include <string>

std::size_t Base64EncodedLength(std::size_t byteCount);
std::size_t Base64DecodedLength(std::size_t charCount);
int Base64CharValue(char c);
int Base64Encode(const void* bytes, std::size_t count, char* output);
int Base64Decode(const char* text, std::size_t count, void* output);
std::string Base64EncodeText(const void* bytes, std::size_t count);
std::string Base64DecodeText(const std::string& text);
