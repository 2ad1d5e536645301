#!/bin/sh
# The data archiver, reached by the name the program uses: 7-Zip console.
exec 7zz "$@"
