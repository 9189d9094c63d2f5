#pragma once

#include <QString>

#include <memory>

// One copy of the program per user session: two would fight over the printer's port, and both
// would pass their checks on one printer. A copy that ended without letting go, killed or
// crashed, holds nothing.
class CopiaUnica
{
public:
    // Takes the session's lock, held while this lives, unless another copy holds it.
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
