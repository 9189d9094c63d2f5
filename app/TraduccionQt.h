#pragma once

// Qt's own texts, such as a field's context menu, in Spanish whatever the system's language, as
// the rest of the program speaks. Once, after the application object exists.
void instalaTraduccionQt();
