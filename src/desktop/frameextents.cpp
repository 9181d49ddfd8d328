// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frameextents.h"

#include <QGuiApplication>
#include <QWidget>

#if VARNEL_X11_FRAMES
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

#if VARNEL_X11_FRAMES
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connectionOf(const QWidget* window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && window->testAttribute(Qt::WA_WState_Created) ? connection : nullptr;
}

// The X server counts device pixels; Qt's geometry counts them divided by the scale.
int logical(const QWidget* window, int devicePixels) { return qRound(devicePixels / window->devicePixelRatio()); }

} // namespace
#endif

std::optional<QMargins> announcedFrame(const QWidget* window)
{
#if VARNEL_X11_FRAMES
    xcb_connection_t* connection = connectionOf(window);
    if (!connection)
        return std::nullopt;
    static const xcb_atom_t extents = [connection] {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(
        logical(window, int(v[0])), logical(window, int(v[2])), logical(window, int(v[1])), logical(window, int(v[3])));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

std::optional<QPoint> clientPlaceNow(const QWidget* window)
{
#if VARNEL_X11_FRAMES
    xcb_connection_t* connection = connectionOf(window);
    if (!connection)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    const ReplyPtr<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!place)
        return std::nullopt;
    return QPoint(logical(window, place->dst_x), logical(window, place->dst_y));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}
