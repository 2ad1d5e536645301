// the top may include anything below it
