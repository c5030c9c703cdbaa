// Another program's windows, as the display shows them, and input that the display itself makes: the program
// cannot tell it from a user's mouse and keyboard.
#pragma once

#include <QImage>
#include <QRect>
#include <chrono>
#include <initializer_list>

#include <xcb/xcb.h>

namespace vidomir::test {

// On the window tests' own display.
class TDisplay {
public:
    TDisplay();

    // The top-level window with that title, or 0; one that is not `except`, when there are two.
    xcb_window_t Find(const QString& title, xcb_window_t except = 0) const;
    bool Viewable(xcb_window_t window) const;
    // What the close button of a window manager does.
    void Close(xcb_window_t window) const;
    // What a window manager does when a window is clicked or has just come up.
    void Focus(xcb_window_t window) const;
    // Whether the keyboard's input goes to the window.
    bool Focused(xcb_window_t window) const;
    // The window's place and size on the screen.
    QRect Bounds(xcb_window_t window) const;
    // What the window shows.
    QImage Grab(xcb_window_t window) const;
    // Saves <name>.png where the window tests save their screenshots.
    void Screenshot(xcb_window_t window, const QString& name) const;

    // `delay` is the display's own pause before the event, which the event's time shows.
    void Click(QPoint at, std::chrono::milliseconds delay = {}) const;
    void MoveTo(QPoint at) const;
    // Each key of `keys` is pressed and released; `held` stays down over all of them.
    void Press(std::initializer_list<xcb_keysym_t> keys, xcb_keysym_t held = 0) const;

private:
    void Fake(uint8_t type, uint8_t detail, QPoint at = {}, std::chrono::milliseconds delay = {}) const;
    // The key that the display's keyboard map gives that symbol without a shift.
    xcb_keycode_t KeyCode(xcb_keysym_t symbol) const;
    xcb_window_t Root() const;
    xcb_atom_t Atom(const char* name) const;

    xcb_connection_t* FConnection;
};

namespace key {
constexpr xcb_keysym_t kZero = 0x30, kOne = 0x31, kFive = 0x35, kSeven = 0x37, kEight = 0x38, kNine = 0x39, kS = 0x73;
constexpr xcb_keysym_t kBackSpace = 0xff08, kReturn = 0xff0d, kHome = 0xff50;
constexpr xcb_keysym_t kF6 = 0xffc3, kF7 = 0xffc4, kF9 = 0xffc6, kF10 = 0xffc7, kControl = 0xffe3;
}  // namespace key

}  // namespace vidomir::test
