#pragma once

class QGuiApplication;
class QWidget;

// From the first write of the fiscal memory until the sequence's closing box is answered, what
// ends the program from outside it waits: a memory left half written holds its taxpayer for good
// and cannot sell. Linux holds SIGTERM, SIGHUP and SIGINT back, and acts on the first one once
// disarmed, as that signal would have; Windows answers the session end "no" and names the reason.
// Outside that span everything ends the program at once, as without it. A closed terminal or
// pipe never ends it: Linux's SIGPIPE is caught and does nothing, at every moment.

// Once, at start-up.
void instalaResguardo(QGuiApplication &aplicacion);
// Before each write; the first one arms it, with ventana the program's main window.
void armaResguardo(QWidget &ventana);
void desarmaResguardo();

// Disarms on every way out of the handler that may arm it, after its closing box.
class FinDeResguardo
{
public:
    FinDeResguardo() = default;
    ~FinDeResguardo() { desarmaResguardo(); }
    FinDeResguardo(const FinDeResguardo &) = delete;
    FinDeResguardo &operator=(const FinDeResguardo &) = delete;
};
