/*
 * Reads the mail list key from its hidden field and the envelope type from the four options,
 * matched by the order of the type names.
 */
#include "printscreen/PrintContext.h"

#include "store/basGlobal.h"

#include <QLineEdit>
#include <QRadioButton>

namespace
{
const char *const kTypes[] = {"Outside", "Inside", "ThankYou", "Standard"};
}

std::int32_t PrintContext::CurrentList() const
{
    // Text that is not a number reads as 0.
    return std::int32_t(mailListID->text().toLong());
}

int PrintContext::typeOption() const
{
    const QString type = GetEnvelopeType();
    for (int i = 0; i < 4; ++i)
        if (type == QLatin1String(kTypes[i]))
            return i;
    return 0;
}

QString PrintContext::GetEnvelopeType() const
{
    int index = 0;
    // With more than one checked, the last one wins.
    for (int i = 0; i < 4; ++i)
        if (typeOptions[i]->isChecked())
            index = i;
    basGlobal::CurrentEnvelopeType = QString::fromLatin1(kTypes[index]);
    return basGlobal::CurrentEnvelopeType;
}
