#pragma once

// The keys the display tests give, as the X server names them.

#include <xcb/xcb.h>

constexpr xcb_keysym_t kTab = 0xff09;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kEscape = 0xff1b;
constexpr xcb_keysym_t kF4 = 0xffc1;
constexpr xcb_keysym_t kCtrl = 0xffe3;
constexpr xcb_keysym_t kAlt = 0xffe9;
constexpr xcb_keysym_t kSpace = 0x20;
