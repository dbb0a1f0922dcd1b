#include "core/log/AdifLog.h"

const AdifField *QsoRecord::field(QLatin1StringView name) const
{
    for (const AdifField &f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

QString QsoRecord::value(QLatin1StringView name) const
{
    const AdifField *f = field(name);
    return f ? f->value : QString();
}
