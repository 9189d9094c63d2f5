#pragma once

#include <QString>

#include <memory>

// One copy of the program per user session: two would fight over the printer's port, and both
// would pass their checks on one printer. A copy that ended without letting go, killed or
// crashed, holds nothing.
class CopiaUnica
{
public:
    // Where there is no session folder (a root shell, su, ssh), gives the process one before
    // Qt looks for it, so that Qt has nothing to warn of: a folder of the user's own in the
    // temporary folder, 0700, which the lock then shares with every copy of that user started
    // without one. Once, before the application object.
    static void preparaSesion();

    // Takes the session's lock, held while this lives, unless another copy holds it. Without a
    // session folder, or where no lock can be made, nothing keeps another copy out.
    CopiaUnica();
    ~CopiaUnica();
    CopiaUnica(const CopiaUnica &) = delete;
    CopiaUnica &operator=(const CopiaUnica &) = delete;

    bool otraAbierta() const;
    // The other copy's window titled titulo to the front, where the system lets a program do so.
    static void traeAlFrente(const QString &titulo);

private:
    class Cerrojo;
    std::unique_ptr<Cerrojo> cerrojo_;
};
