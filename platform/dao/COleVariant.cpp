/*
 * Makes variants by type: each factory starts from an empty one, sets the type tag and, except for
 * Null, fills the single field that goes with it. The other fields keep their defaults, so a
 * reader must choose the field by vt.
 */
#include "platform/dao/Dao.h"

COleVariant COleVariant::Null()
{
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

COleVariant COleVariant::FromLong(qint32 value)
{
    COleVariant v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

COleVariant COleVariant::FromShort(qint16 value)
{
    COleVariant v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

COleVariant COleVariant::FromDouble(double value)
{
    COleVariant v;
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

COleVariant COleVariant::FromFloat(float value)
{
    COleVariant v;
    v.vt = VT_R4;
    v.fltVal = value;
    return v;
}

COleVariant COleVariant::FromBool(bool value)
{
    COleVariant v;
    v.vt = VT_BOOL;
    // True is -1, so test for non-zero, not for 1.
    v.boolVal = value ? -1 : 0;
    return v;
}

COleVariant COleVariant::FromDate(const COleDateTime& value)
{
    COleVariant v;
    v.vt = VT_DATE;
    v.date = value;
    return v;
}

COleVariant COleVariant::FromString(const QString& value)
{
    COleVariant v;
    v.vt = VT_BSTR;
    v.strVal = value;
    return v;
}
