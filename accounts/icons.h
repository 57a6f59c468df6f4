#pragma once
// The two small pictures before the sign-in window's boxes (a person and a padlock), drawn once in
// code as PNG bytes for the kit's picture boxes, so the program ships no extra picture files.
#include <string>

namespace accounts {

std::string userIconPng();
std::string lockIconPng();

}  // namespace accounts
