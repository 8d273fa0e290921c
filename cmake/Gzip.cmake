# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P Gzip.cmake: compresses as Debian ships documents, at the
# highest level and without the file's name and time, so that every build makes the same bytes.
execute_process(COMMAND gzip -9n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
