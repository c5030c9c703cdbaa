#include "tests/support/ui/display.h"

#include <QGuiApplication>
#include <cstring>
#include <memory>
#include <span>

#include <gmock/gmock.h>
#include <xcb/xtest.h>

namespace vidomir::test {
namespace {

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFree>;

}  // namespace

TDisplay::TDisplay() : FConnection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()) {}

xcb_window_t TDisplay::Find(const QString& title, xcb_window_t except) const {
    const TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Root()), nullptr));
    const std::span children(xcb_query_tree_children(tree.get()), xcb_query_tree_children_length(tree.get()));
    const xcb_atom_t name = Atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    for (const xcb_window_t window : children) {
        const TReply<xcb_get_property_reply_t> property(
            xcb_get_property_reply(FConnection, xcb_get_property(FConnection, 0, window, name, utf8, 0, 256), nullptr));
        if (property &&
            QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(property.get())),
                              xcb_get_property_value_length(property.get())) == title &&
            window != except)
            return window;
    }
    return 0;
}

bool TDisplay::Viewable(xcb_window_t window) const {
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void TDisplay::Close(xcb_window_t window) const {
    xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                       .format = 32,
                                       .window = window,
                                       .type = Atom("WM_PROTOCOLS"),
                                       .data = {.data32 = {Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}}};
    xcb_send_event(FConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(FConnection);
}

void TDisplay::Focus(xcb_window_t window) const {
    xcb_set_input_focus(FConnection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(FConnection);
}

bool TDisplay::Focused(xcb_window_t window) const {
    const TReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    return focus && focus->focus == window;
}

QRect TDisplay::Bounds(xcb_window_t window) const {
    const TReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    const TReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, window, Root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

QImage TDisplay::Grab(xcb_window_t window) const {
    const QRect bounds = Bounds(window);
    const TReply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, bounds.width(), bounds.height(), ~0U),
        nullptr));
    if (!image)
        return {};
    return QImage(xcb_get_image_data(image.get()), bounds.width(), bounds.height(), QImage::Format_RGB32).copy();
}

void TDisplay::Screenshot(xcb_window_t window, const QString& name) const {
    if (const QString folder = qEnvironmentVariable("VIDOMIR_SCREENSHOTS"); !folder.isEmpty())
        Grab(window).save(folder + '/' + name + ".png");
}

void TDisplay::Click(QPoint at, std::chrono::milliseconds delay) const {
    Fake(XCB_MOTION_NOTIFY, 0, at);
    Fake(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, {}, delay);
    Fake(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1);
    xcb_flush(FConnection);
}

void TDisplay::MoveTo(QPoint at) const {
    Fake(XCB_MOTION_NOTIFY, 0, at);
    xcb_flush(FConnection);
}

void TDisplay::Press(std::initializer_list<xcb_keysym_t> keys, xcb_keysym_t held) const {
    if (held)
        Fake(XCB_KEY_PRESS, KeyCode(held));
    for (const xcb_keysym_t key : keys) {
        Fake(XCB_KEY_PRESS, KeyCode(key));
        Fake(XCB_KEY_RELEASE, KeyCode(key));
    }
    if (held)
        Fake(XCB_KEY_RELEASE, KeyCode(held));
    xcb_flush(FConnection);
}

void TDisplay::Fake(uint8_t type, uint8_t detail, QPoint at, std::chrono::milliseconds delay) const {
    xcb_test_fake_input(FConnection, type, detail, static_cast<uint32_t>(delay.count()), Root(),
                        static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), XCB_NONE);
}

xcb_keycode_t TDisplay::KeyCode(xcb_keysym_t symbol) const {
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const TReply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, count), nullptr));
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int key = 0; key < count; ++key) {
        if (symbols[key * map->keysyms_per_keycode] == symbol)
            return static_cast<xcb_keycode_t>(setup->min_keycode + key);
    }
    ADD_FAILURE() << "no key for the symbol " << symbol;
    return 0;
}

xcb_window_t TDisplay::Root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
}

xcb_atom_t TDisplay::Atom(const char* name) const {
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace vidomir::test
