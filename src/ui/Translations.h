#pragma once

// Installs the program's translations into the running application, once:
// for now the English plural forms ("1 QSO", "2 QSOs") of texts that count.
void installTranslations();
