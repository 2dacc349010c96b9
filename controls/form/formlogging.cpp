/*
 * Defines the logging category that the form library's messages go through.
 */
#include <zarvel/form/formlogging.h>

Q_LOGGING_CATEGORY(lcZarvelForm, "zarvel.form")
